/*
 * Offers five kinds of objects with their incoming counts, each with a box to tick. The boxes work
 * on the dialog's own copy of the form, so the caller's form doesn't change until m_form is copied
 * back.
 */
#include "document/ui/confirm_merge_dlg.h"

namespace kest {
namespace {

enum Id { kIdRoutes = 1165, kIdAzimuths, kIdTexts, kIdSymbols, kIdBookmarks };

}  // namespace

CConfirmMergeDlg::CConfirmMergeDlg(const MergeForm& form) : Dialog("Confirm Merge"), m_form(form) {
    SetContent(Column({Group("Merge which type of objects?",
                             Column({MakeKindBox(kIdRoutes, "Freehand &Routes", m_form.routes),
                                     MakeKindBox(kIdAzimuths, "&Direction Lines", m_form.azimuths),
                                     MakeKindBox(kIdTexts, "&Text Labels", m_form.texts),
                                     MakeKindBox(kIdSymbols, "&Symbols", m_form.symbols),
                                     MakeKindBox(kIdBookmarks, "&Bookmarks", m_form.bookmarks)})),
                       "NOTE: The numbers in parentheses above\n"
                       "            show how many objects of each type\n"
                       "            are coming in from the file you selected.",
                       kStretch}));
}

QCheckBox* CConfirmMergeDlg::MakeKindBox(int id, const QString& text, MergeForm::Kind& kind) {
    // A kind with 12 objects reads "Freehand Routes  (12)", with R as its shortcut key.
    QCheckBox* box = CheckBox(id, QString("%1  (%2)").arg(text).arg(kind.count), kind.wanted);
    // A kind that the file doesn't contain stays visible with (0), but its box can't be changed.
    box->setEnabled(kind.count > 0);
    return box;
}

}  // namespace kest
