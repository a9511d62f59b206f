/*
 * Lays out an update offer as version, size and read-only notes, with the caller's text on the OK
 * button.
 */
#include "online/ui/upgrade_dlg.h"

#include <utility>

#include "online/service_text.h"

namespace kest {

CKestUpgradeDlg::CKestUpgradeDlg(UpdateOffer offer, const QString& acceptText, QWidget* parent)
    : Dialog("A new version of KEST! is now available!", parent), m_offer(std::move(offer)) {
    constexpr int kNotesColumns = 70;
    QPlainTextEdit* notes = MultilineEdit(kIdNotes, m_offer.notes);
    // The body reads m_offer because the parameter has been moved from.
    notes->setReadOnly(true);
    // Scales with the dialog's font: 7 pixels a character give 490.
    notes->setMinimumWidth(kNotesColumns * fontMetrics().averageCharWidth());
    SetContent(Column({Fields({{"Version:", FieldLabel(kIdVersion, m_offer.version)},
                               {"Size:", WithId(kIdSize, Label(FormatFileSize(m_offer.size)))}}),
                       Grow(notes)}));
    SetText(kIdOk, acceptText);
}

}  // namespace kest
