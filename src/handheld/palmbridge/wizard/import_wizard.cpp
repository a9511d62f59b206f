/*
 * Finds maps on the chosen device and brings the selected one to this computer as an open
 * temporary file. The device page collects name and path pairs, from the user's folder for a Palm
 * or by searching the personal folder of a Pocket PC. The map page shows them in the same order,
 * so a list row is also an index into Maps(). Finish unpacks or downloads the map and passes the
 * file and the name to the caller through references.
 */
#include "handheld/palmbridge/wizard/import_wizard.h"

#include <optional>
#include <string>
#include <vector>

#include <QDir>
#include <QTemporaryFile>

#include "handheld/palmbridge/errors.h"
#include "handheld/palmbridge/package/palm_conversion.h"
#include "handheld/palmbridge/wizard/progress_dlg.h"
#include "platform/base/file_io.h"
#include "platform/base/last_error.h"
#include "platform/base/paths.h"
#include "platform/services/input_check.h"
#include "platform/services/qt_text.h"

namespace kest::palmbridge {
namespace {

constexpr int kIdMaps = 5013;
constexpr int kIdMapsLabel = 5015;

struct FoundMap {
    QString name;
    QString path;  ///< On this computer for a Palm, on the device for a Pocket PC.
};

void AddIfMap(std::vector<FoundMap>& maps, const QString& fileName, const char* extension,
              const QString& path) {
    // The extension must follow at least one character, in upper or lower case. "Town.PKP" has it
    // at index 4 and is listed as "Town"; a file named just ".pkp" gives 0 and is skipped.
    if (fileName.indexOf(extension, 0, Qt::CaseInsensitive) <= 0) return;
    maps.push_back({fileName.left(fileName.lastIndexOf('.')), path});
}

void FindPackages(const Path& folder, std::vector<FoundMap>& maps) {
    for (const std::string& name : ListFolder(folder)) {
        // Leaves out subfolders, even those with a matching name; unlike the Pocket PC search,
        // this one does not descend.
        if (FileExists(folder / name))
            AddIfMap(maps, FromPath(name), ".pkp", FromPath(folder / name));
    }
}

void FindDocuments(const CPocketPCApi& device, const QString& folder, std::vector<FoundMap>& maps) {
    std::vector<DeviceEntry> entries;
    device.Find(JoinDevicePath(folder, "*.*"), entries);
    for (const DeviceEntry& entry : entries) {
        const QString path = JoinDevicePath(folder, entry.name);
        if (!(entry.attributes & kAttributeDirectory)) {
            // The entries "." and ".." lead back to this folder and its parent, so following them
            // would repeat the search. The length limit also bounds how deep the recursion goes.
            AddIfMap(maps, entry.name, ".kso", path);
        } else if (!entry.name.isEmpty() && entry.name != "." && entry.name != ".." &&
                   path.size() < kMaxPath) {
            FindDocuments(device, path, maps);
        }
    }
}

class CImportPageChooseDevice : public DevicePage {
public:
    explicit CImportPageChooseDevice(DeviceSoftware& software)
        : DevicePage(software, "Choose the handheld device from which to import a map."),
          m_pocketPC(software.pocketPC) {}

    const std::vector<FoundMap>& Maps() const { return m_maps; }

private:
    bool OnDeviceChosen() override {
        const WaitCursor wait;
        // The user may go back and choose again, so maps from an earlier search must go.
        m_maps.clear();
        if (IsPalm()) {
            FindPackages(ViewerFolder(), m_maps);
        } else if (const std::optional<QString> folder = m_pocketPC.PersonalFolder()) {
            FindDocuments(m_pocketPC, *folder, m_maps);
        }
        // Also reached when the Pocket PC's personal folder is unknown. The exception is shown by
        // validatePage and keeps the page, so the map page can count on at least one entry.
        if (m_maps.empty()) throw CMiscException(Text::NothingToImport);
        return true;
    }

    // Kept here as well because the base class holds its reference to the software privately.
    const CPocketPCApi& m_pocketPC;
    std::vector<FoundMap> m_maps;
};

class CImportPageChooseMap : public WizardPage {
public:
    CImportPageChooseMap(const CImportPageChooseDevice& device, const CPocketPCApi& pocketPC,
                         QFile& file, QString& mapName)
        : WizardPage("Choose Map", "Choose the map you wish to import."),
          m_device(device),
          m_pocketPC(pocketPC),
          m_file(file),
          m_mapName(mapName) {
        QListWidget* list = ListBox(kIdMaps, {}, m_chosen);
        SetLayout(this, Column({WithId(kIdMapsLabel, Label(FormatText(Text::MapsOnDevice))),
                                Grow(list)}));
        // QWizard validates the current page on accept, so a double click runs OnLeave just as
        // Finish does.
        connect(list, &QListWidget::itemDoubleClicked, this, [this] { wizard()->accept(); });
    }

private:
    void OnEnter() override {
        auto* list = Control<QListWidget>(kIdMaps);
        list->clear();
        for (const FoundMap& map : m_device.Maps()) list->addItem(map.name);
        // For a Palm nothing is preselected, and OnLeave stays until the user picks a map. For a
        // Pocket PC the first map is selected.
        m_chosen = m_device.IsPalm() ? -1 : 0;
        SetText(kIdMapsLabel,
                FormatText(m_device.IsPalm() ? Text::MapsFromHotSync : Text::MapsOnDevice));
    }

    bool OnLeave() override {
        if (m_chosen < 0) return false;
        const FoundMap& map = m_device.Maps().at(m_chosen);
        // Removes itself when it goes out of scope, so an exception or a cancelled download leaves
        // no file behind.
        QTemporaryFile document(QDir::temp().filePath("ksoXXXXXX"));
        if (!document.open()) throw FileException(kErrorAccessDenied, QDir::tempPath());
        if (!(m_device.IsPalm() ? Unpack(map, document) : Download(map, document))) return false;

        m_file.setFileName(document.fileName());
        if (!m_file.open(QIODevice::ReadWrite)) return false;
        // Only once the caller's file is open does the temporary file outlive this method; from
        // then on removing it is up to the caller.
        document.setAutoRemove(false);
        m_mapName = map.name;
        return true;
    }

    // Converts the package in memory and writes it by file name, so `document` serves only to
    // supply the name. Failures arrive as exceptions, never as false.
    static bool Unpack(const FoundMap& map, QFile& document) {
        const std::optional<Bytes> content = ReadWholeFile(ToPath(map.path));
        if (!content) throw FileException(GetLastError(), map.path);
        CMapPackage package;
        package.Read(*content);
        ConvertFromPalm(package);
        package.Write(ToPath(document.fileName()));
        return true;
    }

    bool Download(const FoundMap& map, QFile& document) {
        // Gone when this method returns, before validatePage shows any error.
        CProgressDlg progress(Text::Importing, Text::CopyingFromDevice, this);
        return m_pocketPC.CopyFromDevice(map.path, document, progress);
    }

    const CImportPageChooseDevice& m_device;
    const CPocketPCApi& m_pocketPC;
    QFile& m_file;
    QString& m_mapName;
    int m_chosen = -1;
};

}  // namespace

CImportWizard::CImportWizard(DeviceSoftware& software, QFile& file, QString& mapName,
                             QWidget* parent)
    : Wizard(Text::ImportWizard, ":/palmbridge/import.svg",
             "This wizard will help you import a selected map from a handheld device.", parent) {
    auto* device = new CImportPageChooseDevice(software);
    addPage(device);
    // Gets the same Pocket PC object that the device page connects, and so must come after that
    // page.
    addPage(new CImportPageChooseMap(*device, software.pocketPC, file, mapName));
}

}  // namespace kest::palmbridge
