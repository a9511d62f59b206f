/*
 * Keeps the quads in a tree of folders and answers which of them meet an area at a given level.
 * Each branch carries the counts, box and level flags of what lies below it; Attach and AddLeaf
 * pass these sums up to the root, and VisitLeaves relies on them to skip whole branches. Paths are
 * not stored but put together from the branch names on the way up, so changing one letter in a top
 * branch moves a whole disc to another drive. Catalogs come in either whole, as a drive of their
 * own, or cut out and hung below a real folder.
 */
#include "mapdata/catalog_tree.h"

#include <algorithm>
#include <utility>

#include "mapdata/catalog_file.h"
#include "mapdata/folder_scan.h"
#include "mapdata/folder_walk.h"
#include "platform/base/ascii.h"
#include "platform/base/drives.h"
#include "platform/base/file_io.h"
#include "platform/base/paths.h"
#include "platform/base/safe_file.h"
#include "platform/services/qt_text.h"

namespace kest {
namespace {

// The length of a drive name such as "c:\", which is the name of a top branch.
constexpr size_t kDriveNameLength = 3;

/// Calls `visit` for the matching leaves in order, until it returns true.
template <typename Visitor>
bool VisitLeaves(const CatalogBranch& branch, const CGeoRect& area, uint32_t mask, Visitor& visit) {
    // The flags and box of a branch include those of everything below it, so a miss here rules out
    // the whole subtree. Levels are tested on branches only: in a branch that mixes levels, a leaf
    // passes by its box alone.
    if (!branch.HasFlags(mask) || !branch.bBox.Intersects(area)) return false;
    for (const auto& leaf : branch.leaves) {
        if (leaf->bBox.Intersects(area) && visit(*leaf)) return true;
    }
    for (const auto& child : branch.children) {
        if (VisitLeaves(*child, area, mask, visit)) return true;
    }
    return false;
}

/// Makes `subtree` the last child of `parent` and adds it to the sums of all its ancestors.
CatalogBranch& Attach(CatalogBranch& parent, std::unique_ptr<CatalogBranch> subtree) {
    subtree->parent = &parent;
    for (CatalogBranch* above = &parent; above; above = above->parent) {
        // The added 1 is the subtree's own top branch, which its count leaves out.
        above->iNumBranches += subtree->iNumBranches + 1;
        above->iNumLeaves += subtree->iNumLeaves;
        above->bBox.UnionRect(subtree->bBox);
        // Drive flags describe the drive a branch lies on and are not sums, so they do not pass to
        // the ancestors.
        above->MapType |= subtree->MapType & ~kDriveFlags;
    }
    return *parent.children.emplace_back(std::move(subtree));
}

/// Whether `path` starts with the folder whose name, or first piece of it, `branch` holds.
bool StartsWithFolder(std::string_view path, const CatalogBranch& branch) {
    // A folder name that is too long for one branch goes on in its first child, and only the last
    // piece ends with a backslash. For "longfolder\x\" and a branch "longfol" with the child
    // "der\", the first piece matches without a backslash, so the rest, "der\x\", is compared with
    // the child.
    if (branch.name.empty() || !StartsWithNoCase(path, branch.name)) return false;
    if (branch.name.find('\\') != std::string::npos) return true;
    return !branch.children.empty() &&
           StartsWithFolder(path.substr(branch.name.size()), *branch.children.front());
}

CatalogBranch* FindFolder(CatalogBranch& parent, std::string_view path) {
    for (const auto& child : parent.children) {
        if (StartsWithFolder(path, *child)) return child.get();
    }
    return nullptr;
}

// Null both for a file that can't be read and for one that can't be parsed.
std::unique_ptr<CatalogBranch> ReadCatalog(const QString& path) {
    const auto bytes = ReadWholeFile(ResolveStoredPath(path));
    return bytes ? ParseCatalog(*bytes) : nullptr;
}

/// The place of the folder `name` on the chain of first children that starts at `drive`. Where
/// the name occurs twice, as in "c:\maps\ann\maps\", the one that was stored in `parent` counts.
std::unique_ptr<CatalogBranch>* FindOnFirstChain(std::unique_ptr<CatalogBranch>& drive,
                                                 std::string_view parent, std::string_view name) {
    std::unique_ptr<CatalogBranch>* found = nullptr;
    for (auto* place = &drive; !(*place)->children.empty();) {
        const std::string storedParent = CCatalogTree::GetBranchPath(place->get());
        place = &(*place)->children.front();
        // The stored parent must end with a backslash, so that a match begins at a whole folder
        // and not in the middle of a name that is split over branches.
        if (!storedParent.ends_with('\\') || !StartsWithFolder(name, **place)) continue;
        // The first match stands unless a later one has exactly the wanted parent. The drive
        // letter is left out of the comparison, because a stored catalog has lost its own.
        if (!found || EqualsNoCase(storedParent.substr(1), parent.substr(1))) found = place;
    }
    return found;
}

}  // namespace

std::vector<const CatalogLeaf*> CCatalogTree::FindLeavesInRect(const CGeoRect& area,
                                                               uint32_t mask) const {
    std::vector<const CatalogLeaf*> leaves;
    auto collect = [&](const CatalogLeaf& leaf) {
        leaves.push_back(&leaf);
        // Returning false keeps the walk going, so all matches are collected.
        return false;
    };
    VisitLeaves(m_root, area, mask, collect);
    return leaves;
}

const CatalogLeaf* CCatalogTree::FindLeafInRect(const CGeoRect& area, uint32_t mask) const {
    return FindLeafInRect(m_root, area, mask);
}

const CatalogLeaf* CCatalogTree::FindLeafInRect(const CatalogBranch& branch, const CGeoRect& area,
                                                uint32_t mask) {
    const CatalogLeaf* found = nullptr;
    auto takeFirst = [&](const CatalogLeaf& leaf) {
        found = &leaf;
        return true;
    };
    VisitLeaves(branch, area, mask, takeFirst);
    return found;
}

std::string CCatalogTree::GetQuadPathAt(const CGeoRect& area, uint32_t mask) const {
    const CatalogLeaf* const leaf = FindLeafInRect(area, mask);
    return leaf ? GetLeafPath(*leaf) : std::string();
}

// Walks up to the root and puts each name in front. Pieces may bring a backslash at both ends, so
// "c:\" and "\maps\" would give "c:\\maps\" without the step that removes doubles. The result is
// lower case, whatever the case of the names.
std::string CCatalogTree::GetBranchPath(const CatalogBranch* branch, bool includeSelf) {
    if (branch && !includeSelf) branch = branch->parent;
    std::string path;
    for (; branch; branch = branch->parent) path.insert(0, branch->name);
    const auto doubled = [](char a, char b) { return a == '\\' && b == '\\'; };
    path.erase(std::unique(path.begin(), path.end(), doubled), path.end());
    return AsciiLower(path);
}

std::string CCatalogTree::GetLeafPath(const CatalogLeaf& leaf) {
    return GetBranchPath(leaf.owner) + leaf.name + ".ksq";
}

QString CCatalogTree::GetHostPath(const CatalogLeaf& leaf) {
    const std::string path = GetLeafPath(leaf);
    // The top branch of an absent disc is named "0:\", which is no drive letter, so the result is
    // empty.
    if (!HasDriveLetter(path)) return {};
    // A drive that has vanished is a missing file, so that the caller looks for discs again.
    const Path hostPath = ResolvePath(path);
    return FromPath(hostPath.empty() ? Path(path) : hostPath);
}

// The box is set after Attach and so does not reach the ancestors; their boxes grow when AddLeaf
// puts quads in. The new branch takes over from its parent whether it lies on a removable drive or
// a hard disk.
CatalogBranch& CCatalogTree::AddBranch(CatalogBranch& parent, std::string_view name,
                                       const CGeoRect& box) {
    CatalogBranch& branch = Attach(parent, std::make_unique<CatalogBranch>());
    // The name may be cut here. Callers that split a path must go by the length of the stored
    // name, as AddBranchPath does.
    branch.name = name.substr(0, CatalogBranch::kNameLength);
    branch.bBox = box;
    const bool removable = parent.HasFlags(FlagOf(kBitRemovable));
    branch.MapType = parent.MapType & FlagOf(removable ? kBitRemovable : kBitHardDisk);
    return branch;
}

CatalogLeaf& CCatalogTree::AddLeaf(CatalogBranch& branch, std::string_view name,
                                   const CGeoRect& box, uint32_t kind) {
    // Starts at the branch itself and goes up to the root, as searches skip any branch whose box
    // or flags do not show the new quad.
    for (CatalogBranch* above = &branch; above; above = above->parent) {
        ++above->iNumLeaves;
        above->bBox.UnionRect(box);
        above->MapType |= kind & ~(kDriveFlags | FlagOf(kBitTiled));
    }
    CatalogLeaf leaf{std::string(name.substr(0, CatalogLeaf::kNameLength)), box, &branch};
    return *branch.leaves.emplace_back(std::make_unique<CatalogLeaf>(std::move(leaf)));
}

CatalogBranch* CCatalogTree::AddBranchPath(std::string_view path, const CGeoRect& box) {
    if (path.find(":\\") != 1 || !path.ends_with('\\')) return nullptr;
    CatalogBranch* branch = &m_root;
    // Uses up the part of the path that exists already. With "d:\" in the tree, "d:\data\" is
    // reduced to "data\", which the last loop then adds.
    while (CatalogBranch* const child = FindFolder(*branch, path)) {
        branch = child;
        path.remove_prefix(child->name.size());
    }
    // Nothing matched, not even the drive, so a top branch is made first. The kind of drive is
    // looked up here once, and the branches below inherit it.
    if (branch == &m_root) {
        branch = &AddBranch(m_root, path.substr(0, kDriveNameLength), box);
        const bool removable = FindDrive(path[0]).value_or(Drive()).IsRemovableOrCd();
        branch->MapType = FlagOf(removable ? kBitRemovable : kBitHardDisk);
        path.remove_prefix(kDriveNameLength);
    }
    while (!path.empty()) {
        branch = &AddBranch(*branch, path.substr(0, path.find('\\') + 1), box);
        // Removes only what was stored. The rest of a name that was cut stays in the path and
        // becomes the next branch down, in the form StartsWithFolder expects.
        path.remove_prefix(branch->name.size());
    }
    return branch;
}

// Clearing comes after setting, so a flag given in both ends up cleared.
void CCatalogTree::SetBranchFlags(CatalogBranch& branch, uint32_t set, uint32_t clear) {
    branch.MapType = (branch.MapType | set) & ~clear;
    for (const auto& child : branch.children) SetBranchFlags(*child, set, clear);
}

bool CCatalogTree::SetDriveLetter(CatalogBranch* branch, char letter) {
    if (!branch) return false;
    // Only the first character changes: "d:\" becomes "0:\" and back. The branch must therefore be
    // the top one, which holds the drive name.
    branch->name.replace(0, 1, 1, letter);
    SetFlag(branch->MapType, kBitPresent, letter != kNoDrive);
    return true;
}

bool CCatalogTree::SetFlag(uint32_t& word, int bit, bool value) {
    const bool previous = GetFlag(word, bit);
    word = value ? word | FlagOf(bit) : word & ~FlagOf(bit);
    return previous;
}

int CCatalogTree::ScanDataFolder(const QString& folder, const QString& pattern) {
    return CFolderScan(*this).ScanFolder(ResolveStoredPath(folder), pattern.toStdString());
}

const CatalogLeaf* CCatalogTree::AddQuadFile(const QString& path) {
    const Path file = ResolveStoredPath(path);
    return CFolderScan(*this).AddQuad(file.parent_path(), file.filename().native());
}

// The catalog becomes a top branch of its own even beside another with the same letter, so
// SetDriveLetter can move one disc without touching the rest.
CatalogBranch* CCatalogTree::LoadCatalog(const QString& path) {
    auto drive = ReadCatalog(path);
    return drive ? &Attach(m_root, std::move(drive)) : nullptr;
}

CatalogBranch* CCatalogTree::LoadDiscCatalog(const QString& path, const QString& folder,
                                             const QString& discFolder) {
    auto drive = ReadCatalog(path);
    if (!drive || folder.isEmpty()) return nullptr;
    const std::string parentPath = ToCatalogFolder(ResolveStoredPath(folder));
    auto* const disc = FindOnFirstChain(drive, parentPath, ToPath(discFolder).native() + '\\');
    // The parent folders are made only after the disc folder was found, so a catalog that does not
    // fit leaves no empty branches behind.
    CatalogBranch* const parent = disc ? AddBranchPath(parentPath, (*disc)->bBox) : nullptr;
    if (!parent) return nullptr;
    // WriteCatalog stores every branch with all drive flags set, so the removable one has to be
    // cleared for a copy that lies on the hard disk.
    SetBranchFlags(**disc, FlagOf(kBitHardDisk), FlagOf(kBitRemovable));
    // Only the disc's part is moved into the tree; the drive and folders above it in the file are
    // dropped on return.
    return &Attach(*parent, std::move(*disc));
}

// Changes the tree itself before saving: the first drive loses its letter and all branches get the
// drive flags. Use it on a tree that is built for writing, since paths from that drive no longer
// lead to files afterwards.
bool CCatalogTree::WriteCatalog(const QString& path) {
    if (m_root.children.empty()) return false;
    SetDriveLetter(m_root.children.front().get(), kNoDrive);
    for (const auto& drive : m_root.children) SetBranchFlags(*drive, kDriveFlags, 0);
    return SafeReplace(ResolveStoredPath(path), StoreCatalog(m_root));
}

}  // namespace kest
