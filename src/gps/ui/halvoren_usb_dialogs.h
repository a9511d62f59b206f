#pragma once

#include <functional>
#include <vector>

// The dialogs that choose the files on a Roventa's drive. They decide nothing: each forwards what
// the user does to its controller, which owns it and works its controls through the wrappers.

#include "nui/n_control.h"
#include "platform/ui/dialog.h"

namespace kest {

class CDeviceUsbExport;
class CDeviceUsbImport;
class NNotice;

class CDeviceUsbController {
public:
    /// Both run, in this order, before a dialog ends with anything but Cancel. False keeps it open.
    virtual bool Validate() { return true; }
    virtual bool Commit() { return true; }

protected:
    ~CDeviceUsbController() = default;
};

class HalvorenUSBDlg : public Dialog {
public:
    enum Result { kCancelled = 0, kAccepted = 1, kAddToFile = 100, kReplaceFile = 110 };

    static constexpr int kIdOkButton = 2100;
    static constexpr int kIdCancelButton = 2101;
    static constexpr int kIdNotice = 2119;

protected:
    struct Ending {
        int id;
        QString text;
        Result result;
    };

    HalvorenUSBDlg(const QString& caption, CDeviceUsbController& controller);

    /// Lays out the content above the buttons, the first of which is the default, and Cancel.
    void SetContentAndButtons(const LayoutItem& content, const std::vector<Ending>& endings);
    /// A check box that heads the list of the files of one kind, and that list.
    QCheckBox* MakeCheckBox(int id, const QString& text, const std::function<void()>& onClick);
    QComboBox* MakeList(int id, const std::function<void()>& onChoice);

private:
    void Finish(Result result);

    CDeviceUsbController& m_controller;
    NNotice* m_notice;
};

/// Shows the dialog modally and returns the Result that it ended with.
int RunControllerDialog(HalvorenUSBDlg& dialog);

struct UsbFileControls {
    NButton checkBox;
    NComboBox list;
};

struct UsbExportControls : UsbFileControls {
    NButton addButton;
    NButton replaceButton;
    NTextField nameField;
};

class HalvorenUSBExportDlg final : public HalvorenUSBDlg {
public:
    struct GroupIds {
        int checkBox, list, addButton, replaceButton, nameField;
    };
    static constexpr GroupIds kPoiIds{2110, 2102, 2111, 2108, 2106};
    static constexpr GroupIds kRouteIds{2105, 2104, 2107, 2103, 2116};

    explicit HalvorenUSBExportDlg(CDeviceUsbExport& controller);

    UsbExportControls m_poi;
    UsbExportControls m_routes;

private:
    UsbExportControls MakeGroup(const GroupIds& ids, const QString& title,
                                const QString& replaceText, const std::function<void()>& onClick,
                                const std::function<void()>& onChoice);
};

class HalvorenUSBImportDlg final : public HalvorenUSBDlg {
public:
    enum Id {
        kIdWaypoints = 2110,
        kIdPoiList = 2113,
        kIdRoutes = 2105,
        kIdRouteList = 2115,
        kIdTracks = 2114,
        kIdTrackList = 2112,
    };

    explicit HalvorenUSBImportDlg(CDeviceUsbImport& controller);

    UsbFileControls m_poi;
    UsbFileControls m_routes;
    UsbFileControls m_tracks;
};

class HalvorenUSBFileExistsDlg final : public HalvorenUSBDlg {
public:
    static constexpr int kIdAdd = 2117;
    static constexpr int kIdReplace = 2118;

    explicit HalvorenUSBFileExistsDlg(CDeviceUsbController& controller);
};

}  // namespace kest
