// Products and folders. Loading and the data discs have files of their own.

#include "mapdata/catalog_manager.h"

#include <algorithm>
#include <string>

#include "mapdata/disc_copier.h"
#include "mapdata/folder_walk.h"
#include "mapdata/optional_data_installer.h"
#include "platform/base/paths.h"
#include "platform/base/process.h"
#include "platform/base/program_names.h"
#include "platform/base/settings.h"
#include "platform/services/qt_text.h"
#include "prefs/kest_prefs.h"

namespace kest {
namespace {

constexpr char kInstalledProductsKey[] = "Products/Installed";

// Products are keyed by two upper-case characters, so "ca_d03" and "CA" both give "CA".
QString KeyOf(const QString& code) { return code.left(2).toUpper(); }

/// Each element of the setting is a code, optionally with disc set and edition: "CA,2,0".
std::vector<InstalledProduct> ReadInstalledProducts() {
    // The installer disc comes first and needs no mention in the setting. If it is named there as
    // well, RegisterInstalledProducts skips the repetition.
    std::vector<InstalledProduct> products{{CProductTable::kInstallerDisc}};
    for (const std::string& element : ReadListSetting(kInstalledProductsKey)) {
        const QStringList fields = QString::fromStdString(element).split(',');
        InstalledProduct product{KeyOf(fields[0])};
        // Missing fields keep the defaults, so "CA" means disc set 2 and edition 1. Text that is
        // no number becomes 0.
        if (fields.size() > 1) product.discSet = fields[1].toInt();
        if (fields.size() > 2) product.edition = fields[2].toInt();
        products.push_back(product);
    }
    return products;
}

void TallyQuadNames(const CatalogBranch& branch, QuadNameTally& tally) {
    for (const auto& leaf : branch.leaves) tally.Add(leaf->name);
    for (const auto& child : branch.children) TallyQuadNames(*child, tally);
}

// Loads the catalog into a tree of its own, which leaves CatalogTree alone. A tie, or a catalog
// without quads, gives disc set 2.
int DetectDiscSet(const Path& catalog) {
    CCatalogTree tree;
    tree.LoadCatalog(FromPath(catalog));
    QuadNameTally tally;
    TallyQuadNames(tree.GetRoot(), tally);
    return tally.startingWithQ > tally.startingWithN ? 1 : 2;
}

}  // namespace

CCatalogManager::CCatalogManager(CCatalogHost& host, CKestPrefs& prefs)
    : m_host(host), m_prefs(prefs), m_modTimes(host.GetDataPath()) {
    // Place 0 belongs to the data folder and is never exchanged with the preferences. The other
    // places stay empty until ReadPrefs runs.
    DataRoots[0] = host.GetDataPath();
    prefs.AddListener(this);
}

CCatalogManager::~CCatalogManager() { m_prefs.RemoveListener(this); }

void CCatalogManager::ReadPrefs(CKestPrefs* prefs) {
    std::copy(prefs->IncludeDir.begin() + 1, prefs->IncludeDir.end(), DataRoots.begin() + 1);
    // The old products must go first, because AddProduct would leave their entries and disc sets
    // unchanged. This invalidates every pointer that GetDiscEntry has handed out.
    DeleteAllProducts();
    m_installed.clear();
    PendingOptionalData.clear();
    // The settings go before the catalogs, since the second step skips registered products. That
    // way a disc set and edition from the settings win over a detected disc set.
    RegisterInstalledProducts();
    RegisterProductsWithCatalogs();
}

void CCatalogManager::WritePrefs(CKestPrefs* prefs) {
    std::copy(DataRoots.begin() + 1, DataRoots.end(), prefs->IncludeDir.begin() + 1);
}

void CCatalogManager::RegisterInstalledProducts() {
    for (const InstalledProduct& product : ReadInstalledProducts()) {
        if (!IsKnownProductCode(product.code) || HasProduct(product.code)) continue;
        const std::string catalogs = product.code.toStdString() + "*.ksc";
        // A state product without any catalog is registered all the same, but also queued for
        // RebuildNewProductCatalogs to offer its optional data.
        if (IsStateProduct(product.code) && ListFiles(GetCatalogsFolder(), catalogs).empty()) {
            PendingOptionalData.push_back(product);
        }
        m_installed.push_back(product);
        AddProduct(product.code, product.discSet);
    }
}

void CCatalogManager::RegisterProductsWithCatalogs() {
    for (const Path& catalog : ListFiles(GetCatalogsFolder(), "*.ksc")) {
        const QString code = KeyOf(FromPath(catalog.filename()));
        // Adding the product inside the loop makes this test skip its further catalogs, so the
        // disc set is detected from the first one listed.
        if (!IsKnownProductCode(code) || HasProduct(code)) continue;
        m_installed.push_back({code, DetectDiscSet(catalog)});
        AddProduct(code, m_installed.back().discSet);
    }
}

void CCatalogManager::AddProduct(const QString& code, int discSet) {
    if (!IsKnownProductCode(code)) return;
    Discs discs;
    // Every place gets the disc set, whether or not such a disc exists, which lets GetDiscSet read
    // it from the first one.
    discs.fill({.DiscSet = discSet});
    m_products.emplace(KeyOf(code), discs);
}

void CCatalogManager::RemoveProduct(const QString& code) { m_products.erase(KeyOf(code)); }

bool CCatalogManager::IsSoleProduct(const QString& code) const {
    const QString key = KeyOf(code);
    // HasProduct has to be asked as well, because all_of is true for an empty map and for one that
    // holds only the installer disc.
    return HasProduct(key) && std::ranges::all_of(m_products, [&](const auto& product) {
               return product.first == key || product.first == kInstallerDisc;
           });
}

bool CCatalogManager::HasStateProduct() const {
    return std::ranges::any_of(m_products,
                               [](const auto& product) { return IsStateProduct(product.first); });
}

std::optional<QString> CCatalogManager::GetSoleAreaProduct() const {
    QStringList codes;
    // This goes by m_installed, so later calls of AddProduct or RemoveProduct make no difference.
    // The installer disc is taken out before counting, as it is normally listed beside the others.
    for (const InstalledProduct& product : m_installed) codes += product.code;
    codes.removeAll(kInstallerDisc);
    if (codes.size() != 1 || !codes.front().startsWith('Y')) return std::nullopt;
    return codes.front();
}

int CCatalogManager::GetDiscSet(const QString& code) const {
    // The test also guards at(), which throws for a missing key.
    return HasProduct(code) ? m_products.at(code.left(2)).front().DiscSet : 0;
}

// Accepts lower case, unlike GetDiscSet. The pointer stays good while other products come and go,
// until this product is removed.
CCatalogDisc* CCatalogManager::GetDiscEntry(const QString& code, int index) {
    const auto product = m_products.find(KeyOf(code));
    if (product == m_products.end() || index < 0 || index >= kMaxDiscs) return nullptr;
    return &product->second[index];
}

std::vector<ProductListItem> CCatalogManager::FillProductList() const {
    std::vector<ProductListItem> items;
    for (int index = 0; index < kProductCount; ++index) {
        const QString code = GetProductCode(index);
        if (code.startsWith(kBywayRover) || IsStateProduct(code)) {
            // The index is the position in the product table, not the row, because products that
            // fail the test leave gaps.
            items.push_back({index, GetProductName(code), HasProduct(code)});
        }
    }
    return items;
}

QString CCatalogManager::FindDataFile(const QString& name) const {
    // The order of the roots decides, so a match in the data folder hides those in later roots.
    for (const QString& root : DataRoots) {
        const Path found = FindFolderIn(ResolveStoredPath(root), ToPath(name).native());
        if (!found.empty()) return FolderText(found);
    }
    return {};
}

bool CCatalogManager::AddDataRoot(const QString& folder) {
    const auto isFolder = [&](const QString& root) {
        return IsSameFolder(ToPath(root), ToPath(folder));
    };
    // A folder that is already listed counts as success and takes no second place.
    if (std::ranges::any_of(DataRoots, isFolder)) return true;
    // The search starts after the data folder's place. QString() compares equal to any empty
    // string.
    const auto freePlace = std::find(DataRoots.begin() + 1, DataRoots.end(), QString());
    if (freePlace == DataRoots.end()) return false;
    *freePlace = FolderText(ToPath(folder));
    return true;
}

void CCatalogManager::SetRegionFolders(const QString& regionName) {
    const auto dataFolder = [&](const QString& name) {
        return FolderText(ResolveStoredPath(m_host.GetDataPath() + name));
    };
    PlaceNameFolder = dataFolder("US1_GNIS");
    // With a region definition, LegendFolder keeps its earlier value and the host is not notified.
    if (HasRegionDefinition()) {
        OverlayFolder = dataFolder("RGN_OVER");
        return;
    }
    OverlayFolder = dataFolder("USMAPS/" + regionName + "_OVER");
    // Unlike the overlay folder, which is formed from the region name ("US1" gives
    // "USMAPS/US1_OVER"), this one is searched for in all roots and is empty when none has it.
    LegendFolder = FindDataFile("LEGENDS");
    m_host.UpdateDimUnavailableLevel();
}

QString CCatalogManager::GetMyMapsFolder() const {
    return FolderText(ResolveStoredPath(m_prefs.Sheetmart.DownloadPath));
}

Path CCatalogManager::GetCatalogsFolder() const {
    return ResolveStoredPath(m_host.GetDataPath() + "Catalogs");
}

QString CCatalogManager::GetCatalogPath(const DiscName& disc) const {
    return FolderText(GetCatalogsFolder()) + disc.ToString() + ".ksc";
}

bool CCatalogManager::CopyDataDiscsToHardDrive() {
    return CDiscCopier(*this, ResolveStoredPath(m_host.GetDataPath())).Run();
}

bool CCatalogManager::IsOptionalDataMissing(const QString& code) const {
    return COptionalDataInstaller(ResolveStoredPath(m_host.GetDataPath()), code).IsDataMissing();
}

bool CCatalogManager::OfferOptionalDataInstall(const QString& code, int editionDigit) {
    // Streets need both edition 0 and the registered street discs. In all other cases Offer
    // receives an empty path.
    const bool withStreets = editionDigit == 0 && HasProduct(kStreetDiscs);
    return COptionalDataInstaller(ResolveStoredPath(m_host.GetDataPath()), code)
        .Offer(withStreets ? ToPath(GetMyMapsFolder()) : Path());
}

void CCatalogManager::RebuildNewProductCatalogs() {
    // Emptying the list first means that a second call makes no offer again. The local copy also
    // keeps the loop's iterators valid if ReadPrefs clears the member meanwhile.
    const std::vector<InstalledProduct> pending = std::exchange(PendingOptionalData, {});
    bool installed = false;
    for (auto product = pending.rbegin(); product != pending.rend(); ++product) {
        // The operator |= does not short-circuit, so each product gets its offer even after one
        // was installed. The catalogs are then reloaded once for all of them.
        installed |= OfferOptionalDataInstall(product->code, product->edition);
    }
    if (installed) ReloadCatalogs();
}

bool CCatalogManager::LaunchOlderVersion(const QString& documentPath) {
    const Path program = FindProgram(kOlderVersionProgram);
    // An empty path means that the program was not found, and nothing is started.
    return !program.empty() && StartProgram(program, {ToPath(documentPath)});
}

}  // namespace kest
