#pragma once

#include "gps/ui/halvoren_usb_dialogs.h"

namespace kest {

/// Lets the user choose the files that an import from a Roventa reads. It starts from
/// GetUsbExchangeChoices(), and leaves its results there and in GetUsbStorage(). Make the link
/// first, for that resets the files.
class CDeviceUsbImport final : public CDeviceUsbController {
public:
    CDeviceUsbImport() { Prepare(); }

    /// 1 for OK and 0 for Cancel.
    int Run() { return RunControllerDialog(m_dialog); }

    void OnWaypointsClicked();
    void OnRoutesClicked();
    void OnTracksClicked();
    void OnPoiFileChanged();
    void OnRouteFileChanged();
    void OnTrackFileChanged();

private:
    void Prepare();

    HalvorenUSBImportDlg m_dialog{*this};
};

}  // namespace kest
