/*
 * Walks host folders and enters the quads found there into a catalog tree: a branch for the
 * folder, an unnamed group for the kind, a leaf for the quad. ScanFolder and ScanSubfolder call
 * each other, and subfolders shaped like discs are handed to the tree's context instead. A scan
 * object keeps its visited folders and its last branch, so a folder is scanned once per object.
 */
#include "mapdata/folder_scan.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "geo/has_any_bits.h"
#include "mapdata/disc_folder.h"
#include "mapdata/quad_reader.h"
#include "platform/base/ascii.h"
#include "platform/base/drives.h"
#include "platform/base/paths.h"
#include "platform/services/qt_text.h"

namespace kest {
namespace {

constexpr std::string_view kQuadExtension = ".ksq";
constexpr uint32_t kGroupFlags =
    kAllLevelFlags | FlagOf(kBitPresent) | FlagOf(kBitNad83) | FlagOf(kBitNad27);

/// These hold maps that only a region definition, or a handheld, has a use for.
bool IsReservedFolder(std::string_view name) {
    return EqualsNoCase(name, "REGIONS") || EqualsNoCase(name, "RG_D02") ||
           EqualsNoCase(name, "ZEPHRA");
}

// A scale exactly at a limit belongs to the coarser level: 25,000 is below three limits and gives
// level 4, while 24,000 is below all four and gives level 5.
uint32_t LevelFlagsByScale(int32_t scale) {
    constexpr int32_t kLowestScaleOfLevel[] = {2'000'000, 350'000, 110'000, 25'000};
    const auto finer =
        std::ranges::count_if(kLowestScaleOfLevel, [&](int32_t lowest) { return scale < lowest; });
    return LevelFlag(1 + static_cast<int>(finer));
}

// Compares case-sensitively, so the name must come in lower case, as AddQuad passes it.
uint32_t LevelFlagsByName(std::string_view name) {
    if (name.starts_with('n')) return LevelFlag(5);
    if (name.starts_with('t')) return LevelFlag(4) | LevelFlag(3);
    if (name == "us1_map2") return LevelFlag(2);
    if (name == "us1_map1") return LevelFlag(1);
    return 0;
}

CatalogBranch& GetGroup(CatalogBranch& folder, uint32_t kind, const CGeoRect& box) {
    for (const auto& child : folder.children) {
        // Groups are the children without a name; a child with a name is skipped even if its kind
        // bits match.
        if (child->name.empty() && (child->MapType & kGroupFlags) == kind) return *child;
    }
    return CCatalogTree::AddBranch(folder, {}, box);
}

}  // namespace

std::string ToCatalogFolder(const Path& folder) { return AsciiLower(ToDrivePath(folder / "")); }

CFolderScan::CFolderScan(CCatalogTree& tree) : m_tree(tree) {
    if (!tree.m_context) return;
    m_hasRegionDefinition = tree.m_context->HasRegionDefinition();
    m_myMapsFolder = ResolveStoredPath(tree.m_context->GetMyMapsFolder());
}

int CFolderScan::ScanFolder(const Path& folder, std::string_view pattern) {
    if (!m_visited.Enter(folder)) return 0;
    int count = 0;
    std::vector<std::string> subfolders;
    for (std::string& name : ListFolder(folder)) {
        // Quads are taken whatever the pattern; it limits only the direct subfolders, since deeper
        // levels are scanned with "*".
        if (AddQuad(folder, name)) {
            ++count;
        } else if (MatchesWildcard(name, pattern) && FolderExists(folder / name)) {
            subfolders.push_back(std::move(name));
        }
    }
    // Subfolders wait until this folder's quads are in, so that GetFolderBranch keeps meeting the
    // same folder.
    for (const std::string& name : subfolders) count += ScanSubfolder(folder, name);
    return count;
}

int CFolderScan::ScanSubfolder(const Path& parent, const std::string& name) {
    if (!m_hasRegionDefinition && IsReservedFolder(name)) return 0;
    // The shape is enough here: a disc-like name of an unknown product also goes to the context
    // and is not scanned as a plain folder.
    if (const QString text = FromPath(name); DiscName::HasDiscShape(text)) {
        if (!m_tree.m_context) return 0;
        return m_tree.m_context->AttachDiscFolder(m_tree, FolderText(parent), text);
    }
    return IsSameFolder(parent / name, m_myMapsFolder) ? 0 : ScanFolder(parent / name, "*");
}

const CatalogLeaf* CFolderScan::AddQuad(const Path& folder, std::string_view fileName) {
    if (!EndsWithNoCase(fileName, kQuadExtension)) return nullptr;
    const std::string name =
        AsciiLower(fileName.substr(0, fileName.size() - kQuadExtension.size()));
    // A backslash separates folders in catalog paths, so a name must not contain one.
    if (name.size() > CatalogLeaf::kNameLength || name.find('\\') != std::string::npos)
        return nullptr;

    CQuadReader reader;
    if (!reader.Open(FromPath(folder / fileName))) return nullptr;
    const uint32_t kind = ReadQuadInfo(reader, name);
    // Tested before any branch is made, so that a folder with no wanted quads leaves no empty
    // branch.
    if (!HasAnyBits(kind, m_tree.m_levelMask)) return nullptr;

    const CGeoRect& box = reader.GetBounds();
    CatalogBranch* const branch = GetFolderBranch(folder, box);
    return branch ? &CCatalogTree::AddLeaf(GetGroup(*branch, kind, box), name, box, kind) : nullptr;
}

uint32_t CFolderScan::ReadQuadInfo(const CQuadReader& reader, std::string_view name) const {
    const uint32_t levels = m_hasRegionDefinition ? LevelFlagsByName(name)
                                                  : LevelFlagsByScale(reader.GetHeader().scale);
    return levels | FlagOf(kBitPresent) | FlagOf(reader.IsNad83() ? kBitNad83 : kBitNad27);
}

CatalogBranch* CFolderScan::GetFolderBranch(const Path& folder, const CGeoRect& box) {
    if (folder.native() != m_lastFolder) {
        m_lastFolder = folder;
        m_lastBranch = m_tree.AddBranchPath(ToCatalogFolder(folder), box);
    }
    return m_lastBranch;
}

}  // namespace kest
