/*
 * Builds the export wizard, which branches after the device page to a Palm or a Pocket PC page.
 * Once a device is ready, the device page asks the callback for a map suited to its screen and
 * reads it into the wizard's ExportedMap. The last pages hold references to that same object, so
 * its contents are valid for them only after the device page has been left successfully.
 */
#include "handheld/palmbridge/wizard/export_wizard.h"

#include <optional>

#include "handheld/palmbridge/device/viewer_folder.h"
#include "handheld/palmbridge/errors.h"
#include "handheld/palmbridge/palmbridge.h"
#include "handheld/palmbridge/wizard/export_page_palm.h"
#include "handheld/palmbridge/wizard/export_page_pocket_pc.h"
#include "platform/services/input_check.h"

namespace kest::palmbridge {
namespace {

// The welcome page, added first by the base class, has id 0. QWizard goes to the next higher id by
// default, which is why the Pocket PC page ends the wizard with its own nextId.
enum PageId { kDevicePage = 1, kPocketPCPage, kPalmPage };

constexpr QSize kPalmScreen(160, 160);
constexpr QSize kPocketPCScreen(240, 320);

class CExportPageChooseDevice : public DevicePage {
public:
    CExportPageChooseDevice(DeviceSoftware& software, CPKExportCallback& callback, ExportedMap& map)
        : DevicePage(software, "Choose the handheld device to which to send this map."),
          m_callback(callback),
          m_map(map) {}

    int nextId() const override { return IsPalm() ? kPalmPage : kPocketPCPage; }

private:
    bool OnDeviceChosen() override {
        const WaitCursor wait;
        // Cleared so that a callback that sets no file is noticed, even when an earlier pass left
        // a pointer here.
        m_map.file = nullptr;
        // Errors are reported here and not left to validatePage, because this failure closes the
        // wizard instead of keeping the page.
        if (!ReportErrors([this] { return m_callback.GetMapData(ScreenSize(), &m_map.file); }) ||
            !m_map.file) {
            wizard()->reject();
            return false;
        }
        m_map.package.Read(*m_map.file);
        return true;
    }

    QSize ScreenSize() const {
        if (!IsPalm()) return kPocketPCScreen;
        const std::optional<CDeviceCaps> caps = CDeviceCaps::Read(ViewerFolder());
        // A Palm whose capabilities are unreadable or give an empty screen is taken as 160 by 160.
        return caps && !caps->screen.isEmpty() ? caps->screen : kPalmScreen;
    }

    CPKExportCallback& m_callback;
    ExportedMap& m_map;
};

}  // namespace

CExportWizard::CExportWizard(DeviceSoftware& software, CPKExportCallback& callback,
                             const QString& mapName, QWidget* parent)
    : Wizard(Text::ExportWizard, ":/palmbridge/export.svg",
             "This wizard will help you send the selected map area to a handheld device.", parent) {
    auto* device = new CExportPageChooseDevice(software, callback, m_map);
    setPage(kDevicePage, device);
    setPage(kPocketPCPage, new CExportPagePocketPC(software.pocketPC, m_map, mapName));
    setPage(kPalmPage, new CExportPagePalm(*device, m_map, mapName));
}

}  // namespace kest::palmbridge
