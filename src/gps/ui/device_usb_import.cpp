#include "gps/ui/device_usb_import.h"

#include "gps/halvoren/usb_exchange_choices.h"
#include "gps/ui/usb_file_list.h"

namespace kest {
namespace {

void PrepareGroup(UsbFileControls& controls, bool wanted, const StorageKind& kind,
                  const QStringList& firstEntries) {
    controls.checkBox.SetChecked(wanted);
    controls.list.Enable(wanted);
    FillFileList(controls.list, firstEntries, GetUsbExchangeChoices().importRoot, kind);
}

void Toggle(UsbFileControls& controls, bool& wanted) {
    wanted = !wanted;
    controls.list.Enable(wanted);
}

/// `allEntry` is the place of the entry for all files. Only the default file stands before it.
void TakeChoice(const NComboBox& list, int allEntry, const StorageKind& kind, Path& file,
                UsbImportMode& mode) {
    if (list.GetCurSel() == allEntry) {
        file = "ALL";
        mode = UsbImportMode::AllFiles;
        return;
    }
    file = DeviceFilePath(GetUsbExchangeChoices().importRoot, kind, list.GetCurText());
    mode = list.GetCurSel() < allEntry ? UsbImportMode::DefaultFile : UsbImportMode::OneFile;
}

}  // namespace

void CDeviceUsbImport::Prepare() {
    const UsbExchangeChoices& choices = GetUsbExchangeChoices();
    PrepareGroup(m_dialog.m_poi, choices.importWaypoints, kPoiStorage,
                 {kPoiStorage.defaultFile, "ALL POI files"});
    PrepareGroup(m_dialog.m_routes, choices.importRoutes, kRouteStorage,
                 {kRouteStorage.defaultFile, "ALL Route Files"});
    PrepareGroup(m_dialog.m_tracks, choices.importTracks, kTrackStorage, {"ALL Track Files"});
    OnPoiFileChanged();
    OnRouteFileChanged();
    OnTrackFileChanged();
}

void CDeviceUsbImport::OnWaypointsClicked() {
    Toggle(m_dialog.m_poi, GetUsbExchangeChoices().importWaypoints);
}

void CDeviceUsbImport::OnRoutesClicked() {
    Toggle(m_dialog.m_routes, GetUsbExchangeChoices().importRoutes);
}

void CDeviceUsbImport::OnTracksClicked() {
    Toggle(m_dialog.m_tracks, GetUsbExchangeChoices().importTracks);
}

void CDeviceUsbImport::OnPoiFileChanged() {
    UsbStorageState& state = GetUsbStorage();
    TakeChoice(m_dialog.m_poi.list, 1, kPoiStorage, state.poiFile, state.poiImportMode);
}

void CDeviceUsbImport::OnRouteFileChanged() {
    UsbStorageState& state = GetUsbStorage();
    TakeChoice(m_dialog.m_routes.list, 1, kRouteStorage, state.routeFile, state.routeImportMode);
}

void CDeviceUsbImport::OnTrackFileChanged() {
    UsbStorageState& state = GetUsbStorage();
    TakeChoice(m_dialog.m_tracks.list, 0, kTrackStorage, state.trackFile, state.trackImportMode);
}

}  // namespace kest
