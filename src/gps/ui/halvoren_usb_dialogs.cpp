/*
 * Builds the three dialogs and routes their events. Each constructor creates controls under fixed
 * ids, wires their changes to the controller's handlers, and hands the finished layout to
 * SetContentAndButtons. An ending button leads to Finish, which asks the controller to Validate
 * and then Commit before the dialog may close. The dialogs hold only a reference to the
 * controller, so it must outlive them.
 */
#include "gps/ui/halvoren_usb_dialogs.h"

#include <QButtonGroup>

#include "gps/ui/device_usb_export.h"
#include "gps/ui/device_usb_import.h"
#include "nui/n_notice.h"
#include "platform/services/prompts.h"

namespace kest {
namespace {

constexpr Space kIndent{22};
constexpr int kListWidth = 280;

// Puts the list beneath its check box, indented by kIndent so that it reads as belonging to the
// box.
QLayout* LayOut(const UsbFileControls& controls) {
    return Column({controls.checkBox.GetWidget(), Row({kIndent, controls.list.GetWidget()})});
}

/// The name field takes the place of the two buttons, so that the dialog keeps its size.
QWidget* LayOut(const UsbExportControls& controls) {
    auto* sharedPlace = new QGridLayout;
    int row = 0;
    for (QWidget* button : {controls.addButton.GetWidget(), controls.replaceButton.GetWidget()}) {
        QSizePolicy policy = button->sizePolicy();
        // A hidden widget normally gives up its place in a layout. Retaining the size keeps both
        // grid rows at full height while the name field is shown instead of the buttons.
        policy.setRetainSizeWhenHidden(true);
        button->setSizePolicy(policy);
        sharedPlace->addWidget(button, row++, 0);
    }
    // After the loop row is 2, so the field starts in row 0 and spans both button rows,
    // overlapping them. Only one of the two sets should therefore be visible at a time.
    sharedPlace->addWidget(controls.nameField.GetWidget(), 0, 0, row, 1);
    // The cast selects the overload for the check box and list. Without it the call would pick
    // this same function and recurse without end.
    return Group({}, Column({LayOut(static_cast<const UsbFileControls&>(controls)),
                             Row({kIndent, sharedPlace})}));
}

}  // namespace

// Only stores the controller and calls nothing on it: CDeviceUsbImport holds its dialog as a
// member, so the controller is still under construction here.
HalvorenUSBDlg::HalvorenUSBDlg(const QString& caption, CDeviceUsbController& controller)
    : Dialog(caption), m_controller(controller), m_notice(new NNotice(this, kIdNotice)) {}

void HalvorenUSBDlg::SetContentAndButtons(const LayoutItem& content,
                                          const std::vector<Ending>& endings) {
    auto* buttons = new QDialogButtonBox;
    for (const Ending& ending : endings) {
        // The lambda copies the ending, because the caller's list is a temporary that is gone by
        // the time the button is clicked.
        buttons->addButton(Button(ending.id, ending.text, [=, this] { Finish(ending.result); }),
                           QDialogButtonBox::AcceptRole);
    }
    buttons->addButton(Button(kIdCancelButton, "Cancel", [this] { Finish(kCancelled); }),
                       QDialogButtonBox::RejectRole);
    SetContent(Column({content, kStretch, buttons}), kNoButtons);
    // Reads the first ending, so the list must not be empty.
    Control<QPushButton>(endings.front().id)->setDefault(true);
}

QCheckBox* HalvorenUSBDlg::MakeCheckBox(int id, const QString& text,
                                        const std::function<void()>& onClick) {
    auto* box = WithId(id, new QCheckBox(text, this));
    OnUserChange(*box, onClick);
    return box;
}

QComboBox* HalvorenUSBDlg::MakeList(int id, const std::function<void()>& onChoice) {
    auto* list = WithId(id, new QComboBox(this));
    list->setMinimumWidth(kListWidth);
    OnUserChange(*list, onChoice);
    return list;
}

// Cancel skips the controller entirely. For another result Commit runs only if Validate returned
// true, and a false from either keeps the dialog open and shows the notice.
void HalvorenUSBDlg::Finish(Result result) {
    if (result == kCancelled || (m_controller.Validate() && m_controller.Commit())) {
        return EndDialog(result);
    }
    // The bottom margin is worked out from the top one, not from its own old value, so repeated
    // failures do not make it grow: with a top of 9 and a notice of 40 it is 49 each time.
    QMargins margins = layout()->contentsMargins();
    margins.setBottom(m_notice->Room() + margins.top());
    layout()->setContentsMargins(margins);
    m_notice->show();
}

int RunControllerDialog(HalvorenUSBDlg& dialog) { return RunModal(dialog); }

HalvorenUSBExportDlg::HalvorenUSBExportDlg(CDeviceUsbExport& controller)
    : HalvorenUSBDlg("Halvoren USB Export", controller),
      m_poi(MakeGroup(
          kPoiIds,
          "Export Waypoints / POIs to:", "Replace File (deletes existing POI waypoints from GPS)",
          [&] { controller.OnWaypointsClicked(); }, [&] { controller.OnPoiFileChanged(); })),
      m_routes(MakeGroup(
          kRouteIds, "Export Routes to:", "Replace File (deletes existing routes from GPS)",
          [&] { controller.OnRoutesClicked(); }, [&] { controller.OnRouteFileChanged(); })) {
    SetContentAndButtons(Column({LayOut(m_poi), LayOut(m_routes)}),
                         {{kIdOkButton, "OK", kAccepted}});
}

UsbExportControls HalvorenUSBExportDlg::MakeGroup(const GroupIds& ids, const QString& title,
                                                  const QString& replaceText,
                                                  const std::function<void()>& onClick,
                                                  const std::function<void()>& onChoice) {
    auto* add = WithId(ids.addButton, new QRadioButton("Add To File", this));
    auto* replace = WithId(ids.replaceButton, new QRadioButton(replaceText, this));
    // The group makes the two buttons exclude each other whatever parent they end up with, so
    // choosing for waypoints leaves the choice for routes alone.
    auto* pair = new QButtonGroup(this);
    pair->addButton(add);
    pair->addButton(replace);
    auto* name = WithId(ids.nameField, new QLineEdit(this));
    name->setPlaceholderText("Name of the new file");
    return {{NButton(MakeCheckBox(ids.checkBox, title, onClick)),
             NComboBox(MakeList(ids.list, onChoice))},
            NButton(add),
            NButton(replace),
            NTextField(name)};
}

HalvorenUSBImportDlg::HalvorenUSBImportDlg(CDeviceUsbImport& controller)
    : HalvorenUSBDlg("Halvoren USB Import", controller),
      m_poi{NButton(MakeCheckBox(
                kIdWaypoints, "Import Waypoints from:", [&] { controller.OnWaypointsClicked(); })),
            NComboBox(MakeList(kIdPoiList, [&] { controller.OnPoiFileChanged(); }))},
      m_routes{NButton(MakeCheckBox(kIdRoutes,
                                    "Import Routes from:", [&] { controller.OnRoutesClicked(); })),
               NComboBox(MakeList(kIdRouteList, [&] { controller.OnRouteFileChanged(); }))},
      m_tracks{NButton(MakeCheckBox(
                   kIdTracks, "Import Track Logs from:", [&] { controller.OnTracksClicked(); })),
               NComboBox(MakeList(kIdTrackList, [&] { controller.OnTrackFileChanged(); }))} {
    SetContentAndButtons(Column({LayOut(m_poi), LayOut(m_routes), LayOut(m_tracks), Space{6}}),
                         {{kIdOkButton, "OK", kAccepted}});
}

// Its buttons end with their own results, 100 for adding and 110 for replacing, so the caller can
// tell them apart. Adding comes first and is therefore the default.
HalvorenUSBFileExistsDlg::HalvorenUSBFileExistsDlg(CDeviceUsbController& controller)
    : HalvorenUSBDlg("File Already Exists on Halvoren GPS", controller) {
    SetContentAndButtons(
        Column({"The File name entered already exists on the Halvoren GPS.",
                "Do you wish to Replace this file, or Add to this file?", Space{6}}),
        {{kIdAdd, "Add To File", kAddToFile}, {kIdReplace, "Replace File", kReplaceFile}});
}

}  // namespace kest
