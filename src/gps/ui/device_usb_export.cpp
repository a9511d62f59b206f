#include "gps/ui/device_usb_export.h"

#include <system_error>

#include <QApplication>
#include <QRegularExpression>

#include "gps/halvoren/usb_exchange_choices.h"
#include "gps/ui/usb_file_list.h"

namespace kest {
namespace {

const Path& ExportRoot() { return GetUsbExchangeChoices().exportRoot; }

/// In doubt a file exists: only one that is certainly missing may be written without a question.
bool IsMissing(const Path& file) {
    std::error_code error;
    return std::filesystem::status(file, error).type() == std::filesystem::file_type::not_found;
}

}  // namespace

CDeviceUsbExport::Group CDeviceUsbExport::MakePoiGroup() {
    return {kPoiStorage,
            "NEW POI File",
            m_dialog.m_poi,
            GetUsbExchangeChoices().exportWaypoints,
            GetUsbStorage().poiFile,
            GetUsbStorage().poiExportMode};
}

CDeviceUsbExport::Group CDeviceUsbExport::MakeRouteGroup() {
    return {kRouteStorage,
            "NEW Route File",
            m_dialog.m_routes,
            GetUsbExchangeChoices().exportRoutes,
            GetUsbStorage().routeFile,
            GetUsbStorage().routeExportMode};
}

void CDeviceUsbExport::Prepare() {
    GetUsbExchangeChoices().exchangeCancelled = false;
    for (Group* group : {&m_poi, &m_routes}) {
        group->controls.checkBox.SetChecked(group->wanted);
        FillFileList(group->controls.list, {group->kind.defaultFile, group->newFileEntry},
                     ExportRoot(), group->kind);
        group->mode = UsbExportMode::AddToFile;
        FollowList(*group);
    }
}

void CDeviceUsbExport::CheckAddButtons() {
    for (Group* group : {&m_poi, &m_routes}) group->controls.addButton.SetChecked(true);
}

void CDeviceUsbExport::Toggle(Group& group) {
    group.wanted = !group.wanted;
    if (group.wanted) group.controls.list.SetCurSel(0);
    FollowList(group);
}

void CDeviceUsbExport::FollowList(Group& group) {
    UsbExportControls& controls = group.controls;
    const bool asksName = group.wanted && group.IsNewFile();
    group.file = DeviceFilePath(ExportRoot(), group.kind, controls.list.GetCurText());
    for (NButton* button : {&controls.addButton, &controls.replaceButton}) {
        button->Enable(group.wanted);
        asksName ? button->Hide() : button->Show();
    }
    asksName ? controls.nameField.Show() : controls.nameField.Hide();
    if (asksName) FocusControl(*controls.nameField.GetWidget());
    controls.list.Enable(group.wanted && !asksName);
}

bool CDeviceUsbExport::ValidateName(Group& group) {
    static const QRegularExpression kSeparator(R"([/\\:])");
    NTextField& field = group.controls.nameField;
    const QString name = field.GetText().trimmed();
    const bool valid =
        !group.wanted || !group.IsNewFile() || (!name.isEmpty() && !name.contains(kSeparator));
    field.SetTextColor(valid ? NColor::FromQColor(QApplication::palette().color(QPalette::Text))
                             : ncolor::kRed);
    return valid;
}

bool CDeviceUsbExport::Validate() {
    const bool poiValid = ValidateName(m_poi);
    return ValidateName(m_routes) && poiValid;
}

void CDeviceUsbExport::DecideFile(Group& group) {
    const UsbExportControls& controls = group.controls;
    const bool typed = group.IsNewFile();
    if (typed) {
        QString name = controls.nameField.GetText().trimmed();
        if (!name.contains(group.kind.extension, Qt::CaseInsensitive)) name += group.kind.extension;
        group.file = DeviceFilePath(ExportRoot(), group.kind, name);
    }
    if (IsMissing(group.file)) {
        group.mode = UsbExportMode::NewFile;
    } else if (!typed && controls.addButton.IsChecked()) {
        group.mode = UsbExportMode::AddToFile;
    } else if (!typed && controls.replaceButton.IsChecked()) {
        group.mode = UsbExportMode::ReplaceFile;
    } else if (const int answer = CDeviceUsbFileExists().Run()) {
        group.mode = answer == HalvorenUSBDlg::kAddToFile ? UsbExportMode::AddToFile
                                                          : UsbExportMode::ReplaceFile;
    } else {
        GetUsbExchangeChoices().exchangeCancelled = true;
    }
}

bool CDeviceUsbExport::Commit() {
    for (Group* group : {&m_poi, &m_routes}) {
        if (group->wanted) DecideFile(*group);
    }
    return true;
}

}  // namespace kest
