/*
 * Lets the user name the map and choose its colors, resolution and elevation, then converts it and
 * writes it to the Palm user's folder. The device page must have been left before this page is
 * entered, since it supplies both the folder and the loaded package. OnEnter fits the choices to
 * the map and the device, OnLeave checks the name and asks before overwriting, and WritePackage
 * does the conversion on a copy.
 */
#include "handheld/palmbridge/wizard/export_page_palm.h"

#include <optional>
#include <utility>

#include "handheld/palmbridge/device/viewer_folder.h"
#include "handheld/palmbridge/errors.h"
#include "handheld/palmbridge/wizard/progress_dlg.h"
#include "platform/base/last_error.h"
#include "platform/base/paths.h"
#include "platform/services/prompts.h"
#include "platform/services/qt_text.h"

namespace kest::palmbridge {
namespace {

constexpr int kIdName = 5001;
constexpr int kIdColors = 5002;
constexpr int kIdElevation = 5003;
constexpr int kIdShowAll = 5014;
constexpr int kIdStandard = 5016;
constexpr int kIdHighDensity = 5017;

// Counts the trimmed name without its extension: 28 characters pass, 29 are refused.
constexpr int kLongestName = 28;

// Ordered from poorest to richest, which FillColorList relies on when it takes the last entry as
// the best one. The values are also tested as bits of the device's color mask.
constexpr std::pair<ColorType, const char*> kColorTypes[] = {
    {ColorType::BlackAndWhite, "Black and white"},
    {ColorType::Greys4, "4 grays"},
    {ColorType::Greys16, "16 grays"},
    {ColorType::Colors16, "16 colors"},
    {ColorType::Colors256, "256 colors"},
    {ColorType::Bits16, "16-bit color"},
    {ColorType::Bits24, "24-bit color"},
};

}  // namespace

CExportPagePalm::CExportPagePalm(const DevicePage& device, ExportedMap& map, const QString& mapName)
    : WizardPage("Export to Palm Device",
                 "Give your exported map a name and customize its settings."),
      m_device(device),
      m_map(map),
      m_name(mapName) {
    auto* showAll = CheckBox(
        kIdShowAll, "&Show all colors (some choices may not be compatible with your device)",
        m_showAllColors);
    auto* standard =
        RadioButton(kIdStandard, "Standard resolution (recommended for standard 160x160 screens)",
                    m_options.density, Density::Standard);
    auto* high =
        RadioButton(kIdHighDensity, "High-density (recommended for OS 5 or above, 320x320 screens)",
                    m_options.density, Density::High);
    SetLayout(this,
              Column({Fields({{"&Name:", TextEdit(kIdName, m_name)},
                              {"&Map colors:", WithId(kIdColors, new QComboBox)},
                              {"", showAll},
                              {"Map resolution:", Column({standard, high})}}),
                      CheckBox(kIdElevation, "&Include elevation data", m_options.withElevation),
                      kStretch}));
    OrderTabsByLayout(*this);
    // The field is set before the refill because FillColorList decides by it, and the fields are
    // otherwise brought up to date only when the page is left.
    OnChange({kIdShowAll}, [this] {
        m_showAllColors = IsChecked(kIdShowAll);
        FillColorList();
    });
}

void CExportPagePalm::OnEnter() {
    const bool hasElevation = m_map.package.MapData().HasElevation();
    // Without this, a box ticked for an earlier map would still ask for elevation that the present
    // map lacks.
    if (!hasElevation) m_options.withElevation = false;
    EnableControls({kIdElevation}, hasElevation);
    FillColorList();
}

void CExportPagePalm::FillColorList() {
    // No capabilities means either that all colors were asked for or that none could be read; only
    // the second case deserves the message.
    const std::optional<CDeviceCaps> caps =
        m_showAllColors ? std::nullopt : CDeviceCaps::Read(m_device.ViewerFolder());
    if (!caps && !m_showAllColors) ShowMessage(FormatText(Text::NoDeviceCaps));

    auto* list = Control<QComboBox>(kIdColors);
    // Remembers the color type and not the row, since the same row can mean another type after
    // filtering. The value is invalid on the first fill, when the list is still empty.
    const QVariant before = list->currentData();
    list->clear();
    for (const auto& [type, name] : kColorTypes) {
        const int bit = static_cast<int>(type);
        if (!caps || caps->colorMask & bit) list->addItem(name, bit);
    }
    const int kept = before.isValid() ? list->findData(before) : -1;
    const int richest = list->count() - 1;
    // Keeps the earlier choice if it is still offered, else takes the richest for a known device,
    // else the first entry. If the mask allows only the first three types, the list has rows 0 to
    // 2; an earlier "256 colors" is not found, so row 2, "16 grays", is selected.
    list->setCurrentIndex(kept >= 0 ? kept : caps ? richest : 0);
}

ColorType CExportPagePalm::ChosenColors() const {
    return static_cast<ColorType>(Control<QComboBox>(kIdColors)->currentData().toInt());
}

bool CExportPagePalm::OnLeave() {
    if (!TrimAndCheckMapName(m_name, kLongestName))
        return Refuse(kIdName, FormatText(Text::BadName));
    const Path path = ResolvePath(m_device.ViewerFolder(), ToPath(m_name + ".pkp").native());
    if (FolderExists(path)) return Refuse(kIdName, FormatText(Text::NameIsFolder));
    if (FileExists(path) && !AskYesNo(FormatText(Text::OverwritePackage), kDefaultCaption))
        return false;

    // A copy, so that the user can try other settings after a failure.
    CMapPackage package = m_map.package;
    // False keeps the page open with the user's settings, and no success message appears.
    if (!WritePackage(package, path)) return false;
    if (HasManyRouteStyles(package)) ShowMessage(FormatText(Text::TooManyRoutes));
    ShowMessage(FormatText(Text::ReadyForHotSync));
    return true;
}

bool CExportPagePalm::WritePackage(CMapPackage& package, const Path& path) {
    const Path& folder = m_device.ViewerFolder();
    // Lives until this method ends, so the progress window is gone before OnLeave shows its
    // messages.
    CProgressDlg progress(Text::Exporting, Text::Converting, this);
    // The viewer folder need not exist yet, so it is made before the package is written.
    if (!CreateFolders(folder)) throw FileException(GetLastError(), FromPath(folder));
    m_options.colors = ChosenColors();
    if (!ConvertForPalm(package, m_options, progress)) return false;
    package.Write(path);
    // Comes after the write, so a conversion that stops or a write that throws leaves no entry for
    // this export.
    CModifiedMapList(folder).Add(m_name);
    return true;
}

}  // namespace kest::palmbridge
