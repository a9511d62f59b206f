#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "mapdata/catalog_tree.h"
#include "mapdata/folder_walk.h"

namespace kest {

class CQuadReader;

/// A host folder as the catalog tree spells it, such as "c:\home\ann\maps\".
std::string ToCatalogFolder(const Path& folder);

/// One run of CCatalogTree::ScanDataFolder or AddQuadFile.
class CFolderScan {
public:
    explicit CFolderScan(CCatalogTree& tree);

    int ScanFolder(const Path& folder, std::string_view pattern);
    const CatalogLeaf* AddQuad(const Path& folder, std::string_view fileName);

private:
    int ScanSubfolder(const Path& parent, const std::string& name);
    /// The quad's kind word, without level flags for a quad of no known level.
    uint32_t ReadQuadInfo(const CQuadReader& reader, std::string_view name) const;
    CatalogBranch* GetFolderBranch(const Path& folder, const CGeoRect& box);

    CCatalogTree& m_tree;
    bool m_hasRegionDefinition = false;
    Path m_myMapsFolder;
    CVisitedFolders m_visited;

    // The folder of the last quad added, because the next one most likely lies there too.
    std::string m_lastFolder;
    CatalogBranch* m_lastBranch = nullptr;
};

}  // namespace kest
