/*
 * Keeps the user's collected maps and the results of searches in the same lists, one for quads and
 * one for streets, and tells them apart by InCollection. A search appends the entries worth
 * listing, a download turns such an entry into a collected one in place, and saving writes only
 * collected entries. Reading a file replaces the contents of the lists, while DeleteContents
 * removes just the results.
 */
#include "online/map_collection_doc.h"

#include <optional>
#include <string>
#include <utility>

#include <sys/stat.h>

#include "document/kest_doc_manager.h"
#include "mapdata/download_folder.h"
#include "mapdata/map_mod_times_list.h"
#include "online/service_settings.h"
#include "online/service_text.h"
#include "online/xml_file.h"
#include "platform/base/file_io.h"
#include "platform/base/last_error.h"
#include "platform/base/paths.h"
#include "platform/base/safe_file.h"
#include "platform/services/qt_text.h"

namespace kest {
namespace {

const char* ElementName(MapFileKind kind) { return kind == MapFileKind::kQuad ? "KSQ" : "KSL"; }

CMapCollectionDoc::EntryList ReadEntries(CXmlDoc& xml, MapFileKind kind) {
    CMapCollectionDoc::EntryList entries;
    // The same document is read once for each kind, so each pass has to start again from the first
    // child.
    xml.ResetCursors();
    while (xml.FindChildElement(ElementName(kind))) {
        // An entry whose date cannot be read is left out, and the rest are still taken.
        if (auto entry = CCollectionMapEntry::Read(xml)) entries.push_back(std::move(entry));
    }
    return entries;
}

bool HasCurrentDownload(const CCollectionMapEntry& result) {
    const QString name =
        MakeMyMapsFolder({}, result.PrimaryPoint, result.Filename) + result.Filename;
    struct stat status {};
    // A file modified at or after the service's date is current. When stat fails, for instance
    // because there is no such file, the result counts as not downloaded.
    return ::stat(ResolvePath(GetMyMapsPath(), ToPath(name).native()).c_str(), &status) == 0 &&
           status.st_mtime >= UnixFromFileTime(result.UpdatedDate);
}

}  // namespace

CMapCollectionDoc::CMapCollectionDoc(const CMapModTimesList& modTimes)
    : Document(CKestDocManager::CollectionDocumentType()), m_modTimes(modTimes) {}

bool CMapCollectionDoc::AddSearchResults(CXmlDoc& reply, bool showAll) {
    bool listed = false;
    for (const MapFileKind kind : kMapFileKinds) {
        for (auto& result : ReadEntries(reply, kind)) {
            if (!IsWorthListing(*result, showAll)) continue;
            // The chain also sets the return value, so it tells whether a quad or street was
            // listed; overlays do not affect it.
            result->OnServer = result->UpdateAvailable = listed = true;
            Entries(kind).push_back(std::move(result));
        }
    }
    ReadOverlays(reply, false);
    return listed;
}

bool CMapCollectionDoc::IsWorthListing(const CCollectionMapEntry& result, bool showAll) const {
    // The name comes from the service and HasCurrentDownload builds a path from it, so the name is
    // tested first.
    if (!IsPlainFileName(result.Filename) || HasCurrentDownload(result)) return false;
    const std::optional<FileTime> onDisc = m_modTimes.GetModTime(result.Filename);
    // Without showAll a result needs a known local time older than the service's: 5 March against
    // 7 March is listed, 7 March against 7 March is not, nor is a file without a known time.
    return showAll || (onDisc && *onDisc < result.UpdatedDate);
}

void CMapCollectionDoc::AddToCollection(CCollectionMapEntry& result, const QString& localPath) {
    for (EntryList& list : m_lists) {
        // An older entry of the same name goes, whichever list holds it. The result itself is
        // spared because it is used below. Each entry is an object of its own, so erasing others
        // leaves references to the result valid.
        std::erase_if(list, [&result](const auto& entry) {
            return entry->InCollection && entry.get() != &result &&
                   entry->Filename.compare(result.Filename, Qt::CaseInsensitive) == 0;
        });
    }
    result.LocalPath = localPath;
    result.InCollection = true;
    result.OnServer = result.UpdateAvailable = result.FlaggedForDownload = false;
}

// The flag is chosen by the caller, such as &CCollectionEntry::FlaggedForDownload. The sum is a
// double, so many large files cannot overflow an int.
double CMapCollectionDoc::SumMegabytes(bool CCollectionEntry::*flag) const {
    double bytes = 0;
    for (const EntryList& list : m_lists) {
        for (const auto& entry : list) bytes += *entry.*flag ? entry->FileSize : 0;
    }
    for (const CCollectionOverlayEntry& entry : m_overlays)
        bytes += entry.*flag ? entry.FileSize : 0;
    return bytes / kBytesPerMegabyte;
}

bool CMapCollectionDoc::OnNewDocument() {
    if (!Document::OnNewDocument()) return false;
    SetPathName(GetMyMapsPath() / "mymaps.kvc", false);
    SetModifiedFlag();
    return true;
}

bool CMapCollectionDoc::OnOpenDocument(const Path& path) {
    const std::optional<std::string> text = ReadTextFile(path);
    if (!text) {
        ReportFileFailure(FileFailure::Open, path, GetLastError());
        return false;
    }
    // Text that cannot be parsed gives an empty collection, and opening still succeeds; only a
    // file that cannot be read makes it fail.
    CXmlDoc xml = ParseOrSetAside(path, *text).value_or(CXmlDoc());
    ReadCollection(xml);
    SetModifiedFlag();
    return true;
}

void CMapCollectionDoc::ReadCollection(CXmlDoc& xml) {
    for (const MapFileKind kind : kMapFileKinds) {
        // This also destroys the results and entries that the list held before, so no pointer to
        // them may be used afterwards.
        Entries(kind) = ReadEntries(xml, kind);
        for (const auto& entry : Entries(kind)) entry->InCollection = true;
    }
    m_overlays.clear();
    ReadOverlays(xml, true);
}

void CMapCollectionDoc::ReadOverlays(CXmlDoc& xml, bool inCollection) {
    xml.ResetCursors();
    while (xml.FindChildElement("KSO")) m_overlays.emplace_back().InCollection = inCollection;
}

bool CMapCollectionDoc::OnSaveDocument(const Path& path) {
    CXmlDoc xml;
    xml.AddElement("LocalFiles");
    xml.EnterElement();
    for (const MapFileKind kind : kMapFileKinds) {
        for (const auto& entry : Entries(kind)) {
            if (!entry->InCollection) continue;
            xml.AddElement(ElementName(kind));
            entry->Write(xml);
        }
    }
    // The folder has to exist before the file can be written. If either step fails, the error is
    // reported from GetLastError at once.
    if (CreateFolders(path.parent_path()) && SafeReplace(path, FileTextOf(xml))) return true;
    ReportFileFailure(FileFailure::Save, path, GetLastError());
    return false;
}

// Writes without asking whether anything changed. It returns true even after a failed save, which
// OnSaveDocument has already reported, so the caller is not held up.
bool CMapCollectionDoc::SaveModified() {
    if (!GetPathName().empty()) OnSaveDocument(GetPathName());
    return true;
}

// Only search results go. Collected entries stay, and pointers to them remain valid.
void CMapCollectionDoc::DeleteContents() {
    for (EntryList& list : m_lists)
        std::erase_if(list, [](const auto& entry) { return !entry->InCollection; });
    std::erase_if(m_overlays, [](const auto& entry) { return !entry.InCollection; });
}

void CMapCollectionDoc::OnTitleChanged() {
    const QString title = CKestDocManager::CollectionDocumentType().untitledName;
    // The comparison stops an endless round should SetTitle lead back here.
    if (GetTitle() != title) SetTitle(title);
}

}  // namespace kest
