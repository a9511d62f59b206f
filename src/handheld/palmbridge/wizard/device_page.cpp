/*
 * Lets the user pick a Palm or a Pocket PC and makes that device ready before the wizard moves on.
 * Entering the page lists the Palm desktop's users. Leaving it works out the chosen user's folder
 * or connects to the Pocket PC, and only then calls the derived page's OnDeviceChosen. A missing
 * root directory or user count is kept in m_palmError, so it does not disturb someone who wants a
 * Pocket PC.
 */
#include "handheld/palmbridge/wizard/device_page.h"

#include <cstdint>
#include <map>
#include <utility>

#include "handheld/palmbridge/wizard/connect_dlg.h"
#include "platform/base/paths.h"
#include "platform/services/prompts.h"
#include "platform/services/qt_text.h"

namespace kest::palmbridge {
namespace {

constexpr int kIdUsers = 5000;
constexpr int kIdPocketPC = 5006;
constexpr int kIdPalm = 5007;
constexpr int kIdUsersLabel = 5012;

}  // namespace

DevicePage::DevicePage(DeviceSoftware& software, const QString& explanation)
    : WizardPage("Choose Device", explanation),
      m_software(software),
      m_isPalm(!software.pocketPC.IsAvailable()) {
    SetLayout(this, Column({RadioButton(kIdPocketPC, "&Pocket PC device", m_isPalm, false),
                            RadioButton(kIdPalm, "P&alm device", m_isPalm, true),
                            Row({Space{24}, WithId(kIdUsersLabel, Label("&User:")),
                                 Grow(DropList(kIdUsers, {}, m_userIndex))}),
                            kStretch}));
    EnableControls({kIdPocketPC}, software.pocketPC.IsAvailable());
    EnableControls({kIdPalm}, software.palm.IsAvailable());
    OnChange({kIdPocketPC, kIdPalm}, [this] { EnableUserList(); });
    UpdateControls();
    EnableUserList();
}

void DevicePage::OnEnter() {
    // The flag is set only when Palm software is available, and the list is then filled once; a
    // second visit would otherwise add the same users again.
    if (m_software.palm.IsAvailable() && !std::exchange(m_usersListed, true)) ListPalmUsers();
    // The radio buttons must show m_isPalm first, because EnableUserList reads the button and not
    // the field.
    UpdateControls();
    EnableUserList();
}

bool DevicePage::OnLeave() {
    return (m_isPalm ? FindViewerFolder() : ConnectToPocketPC(m_software.pocketPC)) &&
           OnDeviceChosen();
}

void DevicePage::ListPalmUsers() {
    const CPalmDesktopApi& palm = m_software.palm;
    if (const int result = palm.GetRootDirectory(m_palmRoot); result <= 0) {
        m_palmError = FormatText(Text::NoRootDirectory, {result});
        return;
    }
    const int count = palm.GetUserCount();
    if (count < 0) m_palmError = FormatText(Text::NoUserCount, {count});

    // Keyed by the lower-case name, so that "bob" sorts before "Carl"; a multimap keeps two users
    // whose names differ only in case.
    std::multimap<QString, std::pair<QString, uint32_t>> sorted;
    for (int i = 0; i < count; ++i) {
        uint32_t id = 0;
        std::string name;
        palm.GetUserId(i, id);
        if (const int result = palm.GetUserName(id, name); result < 0) {
            ShowMessage(FormatText(Text::NoUserName, {result, id}));
        } else {
            sorted.insert({FromCp1252(name).toLower(), {FromCp1252(name), id}});
        }
    }
    // The id travels as item data, so FindViewerFolder need not know the sorted order.
    for (const auto& [key, user] : sorted)
        Control<QComboBox>(kIdUsers)->addItem(user.first, user.second);
}

bool DevicePage::FindViewerFolder() {
    const auto* users = Control<QComboBox>(kIdUsers);
    // Checked before the empty list: without a root directory no users are listed either, and the
    // next message would hide the real reason.
    if (!m_palmError.isEmpty())
        return Refuse(kIdPalm, FormatText(Text::PalmInformationError, {m_palmError}));
    if (users->count() == 0) return Refuse(kIdPalm, FormatText(Text::NoPalmUsers));
    if (m_userIndex < 0) return Refuse(kIdUsers, FormatText(Text::ChooseUser));

    std::string userFolder;
    const int result = m_software.palm.GetUserDirectory(users->currentData().toUInt(), userFolder);
    if (result < 1) return Refuse(kIdUsers, FormatText(Text::BadUserDirectory, {result}));
    m_viewerFolder = ResolvePath(ResolvePath(m_palmRoot), userFolder + "/Kest");
    return true;
}

void DevicePage::EnableUserList() { EnableControls({kIdUsersLabel, kIdUsers}, IsChecked(kIdPalm)); }

}  // namespace kest::palmbridge
