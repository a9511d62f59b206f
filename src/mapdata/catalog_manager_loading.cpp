// Filling the catalog tree, and writing and deleting catalog files.

#include "mapdata/catalog_manager.h"

#include <system_error>
#include "mapdata/folder_walk.h"
#include "platform/base/drives.h"
#include "platform/base/last_error.h"
#include "platform/base/paths.h"
#include "platform/base/safe_file.h"
#include "platform/services/document.h"
#include "platform/services/prompts.h"
#include "platform/services/qt_text.h"

namespace kest {
namespace {

// The error code overload keeps a missing or locked file from throwing, and the failure is
// dropped.
void RemoveFile(const Path& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

}  // namespace

// Listeners are told before the branches go, because their pointers to branches and leaves end
// with FreeBranches. The disc entries hold such pointers too and are reset first. The count covers
// My Maps and the data roots, but not the catalogs of absent discs.
int CCatalogManager::LoadCatalogs() {
    Notify(&CCatalogListener::OnCatalogsClearing);
    ResetDiscEntries();
    CatalogTree.FreeBranches();
    CatalogTree.SetLevelMask(kMapLevelFlags);
    // A missing catalog is written before LoadMyMaps looks for it. No notice goes out, since the
    // tree is still empty here.
    if (!FileExists(ResolveStoredPath(GetMyMapsCatalogPath()))) WriteMyMapsCatalog(false);
    if (HasRegionDefinition()) return LoadRegionDefinitionMaps();

    const int myMapsCount = LoadMyMaps();
    const int rootsCount = ScanDataRoots();
    // This has to come last: the scans give a Branch to each disc they attach from a hard disk,
    // and a disc with a Branch is passed over here. In the other order the same quads could be
    // listed twice.
    LoadCatalogsOfAbsentDiscs();
    return myMapsCount + rootsCount;
}

// LoadCatalogs leaves the discs that are not on a hard disk without a drive, so they are mounted
// before the listeners hear that the tree can be used.
void CCatalogManager::ReloadCatalogs() {
    LoadCatalogs();
    RefreshMountedDiscs();
    Notify(&CCatalogListener::OnCatalogsReloaded);
}

void CCatalogManager::Notify(void (CCatalogListener::*notice)()) {
    // By index: a listener may open or close another view in answer.
    for (size_t i = 0; i < m_listeners.size(); ++i) (m_listeners[i]->*notice)();
}

void CCatalogManager::ResetDiscEntries() {
    ForEachDisc([](const DiscName&, CCatalogDisc& disc) { disc.Reset(); });
}

// The two single quads are not part of the count, so the warning appears whenever the legend
// folder gives nothing, even if both were added.
int CCatalogManager::LoadRegionDefinitionMaps() {
    CatalogTree.AddQuadFile(m_host.GetDataPath() + "USMAPS/US1_MAP1.ksq");
    CatalogTree.AddQuadFile(m_host.GetDataPath() + "USMAPS/US1_MAP2.ksq");
    const int count = CatalogTree.ScanDataFolder(LegendFolder);
    if (count == 0) {
        ShowWarning("The following folder is needed to properly run this prototype:\n\n" +
                    LegendFolder);
    }
    return count;
}

// Splits the folder into parent and name, as LoadDiscCatalog wants them: "/data/mymaps/" gives
// "/data" and "mymaps". A loaded catalog counts as 1 whatever its size, while the fallback scan
// returns the number of quads.
int CCatalogManager::LoadMyMaps() {
    const Path folder = ToPath(GetMyMapsFolder()).parent_path();
    const bool loaded = CatalogTree.LoadDiscCatalog(
        GetMyMapsCatalogPath(), FolderText(folder.parent_path()), FromPath(folder.filename()));
    return loaded ? 1 : CatalogTree.ScanDataFolder(GetMyMapsFolder());
}

int CCatalogManager::ScanDataRoots() {
    const Path myMaps = ToPath(GetMyMapsFolder());
    int count = 0;
    for (const QString& root : DataRoots) {
        // LoadMyMaps has already added this folder, and a second scan would list its quads twice.
        if (!IsSameFolder(ResolveStoredPath(root), myMaps))
            count += CatalogTree.ScanDataFolder(root);
    }
    for (const Drive& drive : ListDrives()) {
        // On fixed drives only top folders of the form two characters, "_D", two characters are
        // entered, which keeps the scan from walking the whole drive.
        if (!drive.IsRemovableOrCd())
            count += CatalogTree.ScanDataFolder(FromPath(drive.root), "??_D??");
    }
    return count;
}

void CCatalogManager::LoadCatalogsOfAbsentDiscs() {
    const bool skipInstallerDisc = GetSoleAreaProduct().has_value();
    ForEachDisc([&](const DiscName& name, CCatalogDisc& disc) {
        if (disc.Branch || (skipInstallerDisc && name.code == kInstallerDisc)) return;
        disc.Branch = CatalogTree.LoadCatalog(GetCatalogPath(name));
        // The leading "0" is the letter that stands for no drive, until MountDisc stores the real
        // path.
        if (disc.Branch) disc.Path = "0:\\" + name.ToString() + '\\';
    });
}

// The first copy of a disc wins: once its entry has a Branch, further folders of that disc add
// nothing and return 0.
int CCatalogManager::AttachDiscFolder(CCatalogTree& tree, const QString& parent,
                                      const QString& name) {
    const auto discName = DiscName::Parse(name);
    CCatalogDisc* const disc =
        discName ? GetDiscEntry(discName->code, discName->number - 1) : nullptr;
    if (!disc || disc->Branch) return 0;

    CatalogBranch* const branch = tree.LoadDiscCatalog(GetCatalogPath(*discName), parent, name);
    // Any other tree is a passing one, and must leave no pointer behind.
    if (branch && &tree == &CatalogTree) {
        disc->Path = parent + name + '/';
        disc->Branch = branch;
        // A copy on the hard disk is taken as well laid out without a test. OnHardDisk also keeps
        // RefreshMountedDiscs from taking its drive letter away.
        disc->Mounted = disc->LayoutOk = disc->LayoutTested = disc->OnHardDisk = true;
    }
    m_modTimes.AddDataFolder(ToPath(parent + name));
    return branch ? branch->iNumLeaves : 0;
}

// The name is appended without a separator, so the folder must end with one. An empty folder gives
// an empty path instead of a bare file name.
QString CCatalogManager::GetMyMapsCatalogPath() const {
    const QString folder = GetMyMapsFolder();
    return folder.isEmpty() ? QString() : folder + "mymaps.ksc";
}

// Scans into a tree of its own, so CatalogTree keeps its old contents until the next load.
void CCatalogManager::WriteMyMapsCatalog(bool notifyView) {
    CCatalogTree tree(this);
    tree.ScanDataFolder(GetMyMapsFolder());
    // Without a catalog the folder is scanned, which beats a list that is out of date.
    const Path catalog = ResolveStoredPath(GetMyMapsCatalogPath());
    if (!tree.WriteCatalog(GetMyMapsCatalogPath())) {
        // WriteCatalog also fails for an empty tree. That is no error to report, but the old
        // catalog still has to go, as it would list maps that no longer exist.
        if (!catalog.empty() && !tree.GetRoot().children.empty())
            ReportSaveFailure("The catalog of My Maps", catalog, GetLastError());
        RemoveFile(catalog);
    }
    if (notifyView) Notify(&CCatalogListener::OnMyMapsChanged);
}

void CCatalogManager::RebuildDiscCatalog(const QString& path) {
    const QString folder = FindDiscFolderInPath(path);
    CCatalogTree tree(this);
    // An empty scan leaves the existing catalog in place.
    if (tree.ScanDataFolder(folder) == 0) return;

    const Path catalog =
        ResolveStoredPath(GetCatalogPath(*DiscName::Parse(folder.section('/', -1))));
    const Path backup = Path(catalog).replace_extension(".bak");
    // The backup is made once and then kept, so repeated rebuilds do not overwrite the first one.
    // If the copy fails, the old catalog is not touched.
    if (FileExists(catalog) && !FileExists(backup) && !SafeCopy(catalog, backup)) {
        ReportSaveFailure("The copy of the old catalog", backup, GetLastError());
        return;
    }
    if (tree.WriteCatalog(FromPath(catalog))) {
        ReloadCatalogs();
    } else {
        ReportSaveFailure("The rebuilt catalog", catalog, GetLastError());
    }
}

// Matches on the first two letters, so the catalogs of all discs whose file names begin with them
// are deleted. The code is checked first because a short one widens the pattern: an empty code
// would make it "*".
void CCatalogManager::DeleteProductCatalogs(const QString& code) {
    if (!IsKnownProductCode(code)) return;
    for (const Path& file : ListFiles(GetCatalogsFolder(), code.left(2).toStdString() + '*'))
        RemoveFile(file);
}

}  // namespace kest
