/*
 * Offers the Pocket PC's main memory and storage cards as destinations and copies the map document
 * to the chosen one. OnEnter asks the device afresh and rebuilds the visible list together with
 * m_folders, whose rows must stay in step. OnLeave checks name, space and any existing file before
 * Copy sends the document. Failed queries are reported but do not stop the page, which falls back
 * on defaults.
 */
#include "handheld/palmbridge/wizard/export_page_pocket_pc.h"

#include <cstdint>
#include <vector>

#include "handheld/palmbridge/errors.h"
#include "handheld/palmbridge/wizard/progress_dlg.h"
#include "platform/base/last_error.h"
#include "platform/services/prompts.h"

namespace kest::palmbridge {
namespace {

constexpr int kIdName = 5001;
constexpr int kIdSize = 5008;
constexpr int kIdDestinations = 5009;

// Rows of the destination list and of m_folders alike. They hold because OnEnter adds main memory
// before any card.
constexpr int kMainMemory = 0;
constexpr int kFirstCard = 1;
// Windows CE shows a mounted card as a directory with the temporary attribute; both bits are
// required, so an ordinary folder with a similar name is left out.
constexpr uint32_t kCardAttributes = kAttributeDirectory | kAttributeTemporary;

bool Confirm(Text question) { return AskYesNo(FormatText(question), kDefaultCaption); }

}  // namespace

CExportPagePocketPC::CExportPagePocketPC(const CPocketPCApi& device, ExportedMap& map,
                                         const QString& mapName)
    : WizardPage("Export to Pocket PC Device",
                 "Give your exported map a name and choose where it should go on the device."),
      m_device(device),
      m_map(map),
      m_name(mapName) {
    SetLayout(this, Column({Fields({{"&Name:", TextEdit(kIdName, m_name)},
                                    {"Map size:", FieldLabel(kIdSize, m_sizeText)}}),
                            "&Export to:", Grow(ListBox(kIdDestinations, {}, m_destination))}));
}

void CExportPagePocketPC::OnEnter() {
    m_sizeText = FormatKilobytes(m_map.package.Size());
    m_folders.clear();
    Control<QListWidget>(kIdDestinations)->clear();

    // If the device does not tell its personal folder, the usual name stands in, so the export can
    // still go on.
    const std::optional<QString> found = m_device.PersonalFolder();
    if (!found) ReportDeviceFailure(Text::FolderInformationError);
    const QString personalFolder = found.value_or("\\My Documents");

    const std::optional<uint32_t> freeBytes = FreeMainMemory();
    AddDestination(freeBytes ? FormatText(Text::MainMemoryFree, {FormatKilobytes(*freeBytes)})
                             : FormatText(Text::MainMemory),
                   personalFolder);
    AddStorageCards(personalFolder);
    // Preselects the first card only if the map is known not to fit in main memory and a card
    // exists. With 500,000 bytes free, a package of 900,000 and one card, m_folders has 2 entries,
    // so row 1 is chosen.
    m_destination =
        IsTooSmall(freeBytes) && m_folders.size() > kFirstCard ? kFirstCard : kMainMemory;
}

bool CExportPagePocketPC::OnLeave() {
    if (!TrimAndCheckMapName(m_name, kMaxPath)) return Refuse(kIdName, FormatText(Text::BadName));
    if (m_destination < 0) return Refuse(kIdDestinations, FormatText(Text::ChooseDestination));
    // Free memory is queried again, as it may have changed since the page was entered. The user
    // may still go ahead, and an unknown amount raises no question.
    if (m_destination == kMainMemory && IsTooSmall(FreeMainMemory()) &&
        !Confirm(Text::NotEnoughMemory)) {
        return false;
    }

    const QString folder = JoinDevicePath(m_folders[m_destination], FormatText(Text::MapsFolder));
    const QString path = JoinDevicePath(folder, m_name + ".kso");
    // LookUp yields the attributes of whatever already has this path; a folder cannot be
    // overwritten, so it is refused without a question.
    if (const std::optional<uint32_t> existing = m_device.LookUp(path)) {
        if (*existing & kAttributeDirectory) return Refuse(kIdName, FormatText(Text::NameIsFolder));
        if (!Confirm(Text::OverwriteOnDevice)) return false;
    }
    if (!Copy(folder, path)) return false;
    ShowMessage(FormatText(Text::CopiedToDevice));
    return true;
}

// Adds to both lists at once, which keeps m_destination valid as an index into m_folders.
void CExportPagePocketPC::AddDestination(const QString& text, const QString& folder) {
    Control<QListWidget>(kIdDestinations)->addItem(text);
    m_folders.append(folder);
}

void CExportPagePocketPC::AddStorageCards(const QString& personalFolder) {
    std::vector<DeviceEntry> entries;
    if (!m_device.Find("\\Storage Card*", entries)) ReportDeviceFailure(Text::StorageCardError);
    for (const DeviceEntry& entry : entries) {
        if ((entry.attributes & kCardAttributes) != kCardAttributes) continue;
        // The personal folder brings its own leading backslash: "Storage Card" and "\My Documents"
        // give "\Storage Card\My Documents".
        AddDestination(entry.name, '\\' + entry.name + personalFolder);
    }
}

std::optional<uint32_t> CExportPagePocketPC::FreeMainMemory() const {
    const std::optional<uint32_t> freeBytes = m_device.FreeStoreBytes();
    if (!freeBytes) ReportDeviceFailure(Text::StorageInformationError);
    return freeBytes;
}

// A map exactly as large as the free space still fits, and an unknown amount never counts as too
// small.
bool CExportPagePocketPC::IsTooSmall(std::optional<uint32_t> freeBytes) const {
    return freeBytes && *freeBytes < m_map.package.Size();
}

bool CExportPagePocketPC::Copy(const QString& folder, const QString& path) {
    try {
        CProgressDlg progress(Text::Exporting, Text::CopyingToDevice, this);
        return m_device.CreateFolderPath(folder) &&
               m_device.CopyToDevice(*m_map.file, path, progress);
    } catch (const FileException& error) {
        // A full disk gets a message of its own that speaks of the device; other errors pass on
        // unchanged to validatePage.
        if (error.code == kErrorDiskFull) throw CMiscException(Text::DeviceFull);
        throw;
    }
}

void CExportPagePocketPC::ReportDeviceFailure(Text message) const {
    const QString reason = m_device.FailureText();
    // Without a reason from the device there is nothing to tell, so no message appears.
    if (!reason.isEmpty()) ShowMessage(FormatText(message, {reason}));
}

}  // namespace kest::palmbridge
