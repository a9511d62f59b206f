#pragma once

#include <QString>
#include <string>
#include <string_view>
#include <vector>

#include "mapdata/catalog_branch.h"

namespace kest {

class CCatalogTree;

/// What a folder scan asks of whoever knows the installed products.
class CScanContext {
public:
    virtual ~CScanContext() = default;
    virtual bool HasRegionDefinition() const = 0;
    /// This folder has a catalog of its own, so scans of other folders pass over it.
    virtual QString GetMyMapsFolder() const = 0;
    /// Attaches the catalog of the disc folder `parent` + `name` to `tree`, if it has one, and
    /// returns the number of quads in it.
    virtual int AttachDiscFolder(CCatalogTree& tree, const QString& parent,
                                 const QString& name) = 0;
};

/// Which quad files exist where, and what area and level each covers.
///
/// Inside the tree and its files, paths have a drive letter and backslashes and are lower case
/// (`std::string`, UTF-8). Every `QString` argument is a host path. Pointers to branches and
/// leaves stay valid until FreeBranches. Searches may run on several threads at once.
class CCatalogTree {
public:
    /// The drive letter of a disc that is in no drive.
    static constexpr char kNoDrive = '0';

    /// Without a context, scans pass over disc folders and know no My Maps folder.
    explicit CCatalogTree(CScanContext* context = nullptr) : m_context(context) {}
    virtual ~CCatalogTree() = default;
    CCatalogTree(const CCatalogTree&) = delete;
    CCatalogTree& operator=(const CCatalogTree&) = delete;

    CatalogBranch& GetRoot() { return m_root; }
    const CatalogBranch& GetRoot() const { return m_root; }
    /// Empties the tree.
    void FreeBranches() { m_root = {}; }

    // Searching. A branch passes `mask` when it has all of its flags, so 0 passes everything.
    // Boxes that only share an edge do not meet: look for a point with a one-unit square.

    /// The quads that meet `area`, in catalog order.
    std::vector<const CatalogLeaf*> FindLeavesInRect(const CGeoRect& area, uint32_t mask) const;
    /// The first of them, or null. Allocates nothing.
    const CatalogLeaf* FindLeafInRect(const CGeoRect& area, uint32_t mask) const;
    static const CatalogLeaf* FindLeafInRect(const CatalogBranch& branch, const CGeoRect& area,
                                             uint32_t mask);
    /// The catalog path of the first quad that meets `area`; empty when there is none.
    std::string GetQuadPathAt(const CGeoRect& area, uint32_t mask) const;

    static std::string GetBranchPath(const CatalogBranch* branch, bool includeSelf = true);
    static std::string GetLeafPath(const CatalogLeaf& leaf);
    /// Where the quad's file should be now; empty while its disc is in no drive.
    static QString GetHostPath(const CatalogLeaf& leaf);

    // Building.

    static CatalogBranch& AddBranch(CatalogBranch& parent, std::string_view name,
                                    const CGeoRect& box);
    static CatalogLeaf& AddLeaf(CatalogBranch& branch, std::string_view name, const CGeoRect& box,
                                uint32_t kind);
    /// The branch of a folder such as "d:\data\", made with `box` where missing. Null unless the
    /// path starts with a drive and ends with a backslash.
    CatalogBranch* AddBranchPath(std::string_view path, const CGeoRect& box);
    /// Sets and clears flags in `branch` and everything below it.
    static void SetBranchFlags(CatalogBranch& branch, uint32_t set, uint32_t clear);
    /// Puts the top branch of a disc's catalog into a drive, or takes it out with kNoDrive.
    static bool SetDriveLetter(CatalogBranch* branch, char letter);
    /// The levels that scans accept; all of them at first.
    void SetLevelMask(uint32_t levelFlags) { m_levelMask = levelFlags; }

    static bool GetFlag(uint32_t word, int bit) { return (word & FlagOf(bit)) != 0; }
    /// Returns the bit's previous value.
    static bool SetFlag(uint32_t& word, int bit, bool value);
    static bool SameLevels(uint32_t a, uint32_t b) { return ((a ^ b) & kAllLevelFlags) == 0; }

    // Scanning. Files that are no usable quads are passed over in silence.

    /// Adds the quads in `folder` and below it, entering only those of its own sub-folders that
    /// match `pattern`. A disc folder is never walked; its catalog is attached instead. Returns
    /// the number of quads added.
    int ScanDataFolder(const QString& folder, const QString& pattern = "*");
    /// Adds one quad; null when it is not catalogued.
    const CatalogLeaf* AddQuadFile(const QString& path);

    // Catalog files. A load that fails leaves the tree as it was.

    /// Attaches a disc's catalog, whose drive is kNoDrive until SetDriveLetter.
    CatalogBranch* LoadCatalog(const QString& path);
    /// Attaches the part of a catalog from the folder `discFolder` down, as lying in `folder`.
    CatalogBranch* LoadDiscCatalog(const QString& path, const QString& folder,
                                   const QString& discFolder);
    /// Takes the first drive's letter away and saves the tree. False for an empty tree.
    bool WriteCatalog(const QString& path);

private:
    friend class CFolderScan;

    CatalogBranch m_root;
    uint32_t m_levelMask = kAllLevelFlags;
    CScanContext* m_context;
};

}  // namespace kest
