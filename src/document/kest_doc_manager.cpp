/*
 * Describes the map and collection file types and opens the user's own collection in the window
 * that m_showCollection supplies.
 */
#include "document/kest_doc_manager.h"

#include "platform/base/paths.h"
#include "platform/services/qt_text.h"
#include "prefs/kest_prefs.h"

namespace kest {

DocumentType CKestDocManager::MapDocumentType() {
    return {.filterName = "KEST! Regions (*.kso)", .extension = "kso", .untitledName = "Region"};
}

DocumentType CKestDocManager::CollectionDocumentType() {
    return {.filterName = "KEST! Collections (*.kvc)",
            .extension = "kvc",
            .untitledName = "My Map Collection",
            .listedInRecentFiles = false};
}

bool CKestDocManager::OpenMyMapsCollection() {
    // The file name is appended without a separator, so DownloadPath must already end in one.
    const Path path = ResolveStoredPath(Prefs().Sheetmart.DownloadPath + "mymaps.kvc");
    return m_showCollection().OpenDocumentFile(FileExists(path) ? path : Path());
}

}  // namespace kest
