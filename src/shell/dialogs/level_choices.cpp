/*
 * Turns the levels of a document into display lines, in level order, so that list index 0 stands
 * for level 1.
 */
#include "shell/dialogs/level_choices.h"

#include <QLocale>

#include "document/kest_doc.h"

namespace kest {

QStringList ListLevelChoices(const CKestDoc& doc) {
    // A fixed locale keeps the commas whatever the system's settings.
    const QLocale withCommas(QLocale::English, QLocale::UnitedStates);
    QStringList choices;
    for (int level = 1; level <= doc.m_nLevels; ++level) {
        choices << QString("%1 of %2, 1:%3")
                       .arg(level)
                       .arg(doc.m_nLevels)
                       .arg(withCommas.toString(doc.m_aLevels[level].srcScale));
    }
    return choices;
}

}  // namespace kest
