#pragma once

#include "gps/halvoren/usb_storage_state.h"
#include "gps/ui/halvoren_usb_dialogs.h"

namespace kest {

/// Asks whether a file on the drive is to be replaced or added to.
class CDeviceUsbFileExists final : public CDeviceUsbController {
public:
    /// kAddToFile, kReplaceFile or kCancelled.
    int Run() { return RunControllerDialog(m_dialog); }

private:
    HalvorenUSBFileExistsDlg m_dialog{*this};
};

/// Lets the user choose the files that an export to a Roventa writes. It starts from
/// GetUsbExchangeChoices(), and leaves its results there and in GetUsbStorage(). Make the link
/// first, for that resets the files.
class CDeviceUsbExport final : public CDeviceUsbController {
public:
    CDeviceUsbExport() { Prepare(); }

    /// Without this, the user is asked about each file that exists and has no button checked.
    void CheckAddButtons();
    /// 1 for OK and 0 for Cancel. After 1, write nothing if the choices say `exchangeCancelled`.
    int Run() { return RunControllerDialog(m_dialog); }

    /// False for a new file's name that is empty or would lead out of its folder.
    bool Validate() override;
    bool Commit() override;

    void OnWaypointsClicked() { Toggle(m_poi); }
    void OnRoutesClicked() { Toggle(m_routes); }
    void OnPoiFileChanged() { FollowList(m_poi); }
    void OnRouteFileChanged() { FollowList(m_routes); }

private:
    /// All that belongs to one kind of file.
    struct Group {
        bool IsNewFile() const { return controls.list.GetCurSel() == 1; }

        const StorageKind& kind;
        const char* newFileEntry;
        UsbExportControls& controls;
        bool& wanted;
        Path& file;
        UsbExportMode& mode;
    };

    Group MakePoiGroup();
    Group MakeRouteGroup();
    void Prepare();
    static void Toggle(Group& group);
    static void FollowList(Group& group);
    static bool ValidateName(Group& group);
    static void DecideFile(Group& group);

    HalvorenUSBExportDlg m_dialog{*this};
    Group m_poi = MakePoiGroup();
    Group m_routes = MakeRouteGroup();
};

}  // namespace kest
