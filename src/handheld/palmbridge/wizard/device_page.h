#pragma once

#include <string>

#include "handheld/palmbridge/device/palm_desktop_api.h"
#include "handheld/palmbridge/device/pocket_pc_api.h"
#include "handheld/palmbridge/wizard/wizard_page.h"

namespace kest::palmbridge {

/// At least one of the two is available while a wizard runs.
struct DeviceSoftware {
    CPalmDesktopApi palm;
    CPocketPCApi pocketPC;
};

/// "Choose Device", in both wizards. Leaving it finds the Palm user's folder or connects to the
/// Pocket PC.
class DevicePage : public WizardPage {
public:
    bool IsPalm() const { return m_isPalm; }
    /// Where the chosen Palm user's packages lie; it need not exist yet.
    const Path& ViewerFolder() const { return m_viewerFolder; }

protected:
    DevicePage(DeviceSoftware& software, const QString& explanation);

    /// The device is ready. False keeps the page.
    virtual bool OnDeviceChosen() = 0;

private:
    void OnEnter() final;
    bool OnLeave() final;
    void ListPalmUsers();
    bool FindViewerFolder();
    void EnableUserList();

    DeviceSoftware& m_software;
    bool m_isPalm;
    bool m_usersListed = false;
    int m_userIndex = 0;
    std::string m_palmRoot;
    QString m_palmError;  ///< Held back until the user asks for a Palm device.
    Path m_viewerFolder;
};

}  // namespace kest::palmbridge
