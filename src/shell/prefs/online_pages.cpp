/*
 * Builds the pages for the map exchange account and for application updates. Most controls edit
 * copies from FieldFor(), which the base WriteBack() stores on OK. The downloads folder is kept
 * apart in m_folder because it is completed before it is stored. The account dialogs work on the
 * settings directly while the page is open, so the page has to catch up with them after each one
 * closes.
 */
#include "shell/prefs/online_pages.h"

#include <optional>

#include <QSpinBox>

#include "online/account.h"
#include "online/ui/change_password_wizard.h"
#include "online/ui/edit_account_dlg.h"
#include "online/ui/sheetmart_setup_wizard.h"
#include "prefs/kest_prefs.h"

namespace kest {
namespace {

constexpr int kMaxFolderMegabytes = 9999;

}  // namespace

CPrefPageSheetmart::CPrefPageSheetmart() : m_folder(Prefs().Sheetmart.DownloadPath) {
    SheetmartPrefs& prefs = Prefs().Sheetmart;
    SetItems({Group("Downloads Folder",
                    Column({Fields({{"Location:", MakeFolderEdit()}}),
                            Row({CheckBox(kIdWarn, "Warn me when size of Downloads Folder exceeds",
                                          FieldFor(prefs.WarnFolderSize)),
                                 MakeSizeBox(), "MB", kStretch})})),
              Group("Account Information",
                    Column({CheckBox(kIdSavePassword, "Save password between KEST! sessions",
                                     FieldFor(prefs.SavePassword)),
                            Row({Button(kIdAccount, {}, [this] { OnAccount(); }),
                                 Button(kIdChangePassword, "Change Password...",
                                        [this] { CChangePasswordWizard(window()).DoModal(); }),
                                 kStretch})}))});
    // The account button was made without a text, so its label and the visibility of the password
    // button are set here, once both exist.
    ShowAccountButtons();
}

QWidget* CPrefPageSheetmart::MakeFolderEdit() {
    QLineEdit* edit = TextEdit(kIdFolder, m_folder);
    // TextEdit() already ties the edit to m_folder, so the load and store steps are empty and only
    // the check is added. A text of nothing but blanks is refused as well.
    Bind(
        edit, [] {}, {},
        [edit]() -> std::optional<QString> {
            if (!edit->text().trimmed().isEmpty()) return std::nullopt;
            return "Please enter a folder for the downloads.";
        });
    return edit;
}

QWidget* CPrefPageSheetmart::MakeSizeBox() {
    auto* box = WithId(kIdMaxSize, new QSpinBox);
    // Starts at 0, although 0 is refused below, so that a stored 0 shows as it is and the user
    // gets the message; from 1 on, the box would silently turn it into 1. A stored value above the
    // maximum is shown as 9999.
    box->setRange(0, kMaxFolderMegabytes);
    // The field outlives this method, since the store function registered by FieldFor() shares its
    // ownership. The functions below can therefore hold a reference to it.
    int& size = FieldFor(Prefs().Sheetmart.MaxFolderSize);
    Bind(
        box, [box, &size] { box->setValue(size); }, [box, &size] { size = box->value(); },
        [box]() -> std::optional<QString> {
            if (box->value() > 0) return std::nullopt;
            return QString("Please enter an integer between 1 and %1.").arg(kMaxFolderMegabytes);
        });
    return box;
}

void CPrefPageSheetmart::OnAccount() {
    // Remembered so that only a change made by the dialog is carried into the check box. If the
    // setting is the same afterwards, a tick the user has just changed on the page stays as it is.
    const int savedBefore = Prefs().Sheetmart.SavePassword;
    if (HasAccount())
        CEditSheetmartAccountDlg(window()).DoModal();
    else
        CSheetmartSetupWizard(window()).DoModal();
    // The logon dialog asks the same question, and OK must not undo its answer.
    if (const int saved = Prefs().Sheetmart.SavePassword; saved != savedBefore)
        SetValue(kIdSavePassword, saved);
    // The dialog may have added or removed the account, on which both buttons depend.
    ShowAccountButtons();
}

void CPrefPageSheetmart::ShowAccountButtons() {
    SetText(kIdAccount, HasAccount() ? "Edit Account Details..." : "Sign Up For Account...");
    ShowControls({kIdChangePassword}, HasAccount());
}

void CPrefPageSheetmart::WriteBack() {
    // Has to come first: it stores the new SavePassword, which decides below whether the password
    // is kept.
    CPrefPage::WriteBack();
    SheetmartPrefs& prefs = Prefs().Sheetmart;
    // The stored folder ends in a separator: "D:/maps" becomes "D:/maps/", and "D:\maps\" stays.
    // An empty one is left empty, since a lone "/" would mean the root.
    const bool complete = m_folder.isEmpty() || m_folder.endsWith('/') || m_folder.endsWith('\\');
    prefs.DownloadPath = complete ? m_folder : m_folder + '/';
    if (!prefs.SavePassword) prefs.Password.clear();
}

CPrefPageAutoUpdate::CPrefPageAutoUpdate(const std::function<void()>& checkNow) {
    SetItems({CheckBox(kIdCheckAtStart,
                       "Keep the KEST! application up-to-date. If this box is checked, each time\n"
                       "KEST! starts, it will automatically check for a newer version of the "
                       "application.",
                       FieldFor(Prefs().CheckForAppUpdates)),
              Space{4},
              Group("Settings",
                    Column(RadioButtons(
                        FieldFor(Prefs().AppUpdateSettings),
                        {{kIdDownload,
                          "Automatically download the application upgrade and prompt me\n"
                          "when it is ready for installation."},
                         {kIdAsk,
                          "Prompt me before downloading the application upgrade and prompt me\n"
                          "again when it is ready for installation."}}))),
              Row({Button(kIdCheckNow, "Check For Updates Now", checkNow), kStretch})});
    // How to update is open to choice only while the check at start is ticked. The button for
    // checking now is not tied to it.
    EnableWhile({kIdDownload, kIdAsk}, {kIdCheckAtStart},
                [this] { return IsChecked(kIdCheckAtStart); });
}

}  // namespace kest
