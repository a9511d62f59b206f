#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <map>
#include <optional>
#include <vector>

#include "mapdata/catalog_disc.h"
#include "mapdata/catalog_host.h"
#include "mapdata/catalog_tree.h"
#include "mapdata/disc_folder.h"
#include "mapdata/map_mod_times_list.h"
#include "mapdata/product_table.h"
#include "prefs/prefs_listener.h"

namespace kest {

class CKestPrefs;

struct InstalledProduct {
    QString code;
    int discSet = 2;
    int edition = 1;  ///< only edition 0 comes with street overlays to install
};

/// A row of the list of products that can be installed.
struct ProductListItem {
    int index = 0;  ///< in the product table
    QString name;
    bool registered = false;
};

/// Knows which map data the user has and where it lies: the products and their discs, the data
/// folders, and one catalog of all their quads. Folders are host paths with a trailing slash.
///
/// At start-up: construct it, load the preferences, LoadCatalogs, RefreshMountedDiscs.
class CCatalogManager : public CProductTable, public CPrefsListener, private CScanContext {
public:
    static constexpr int kDataRootCount = 11;

    /// Both must outlive the manager, which listens to `prefs` for as long as it lives.
    CCatalogManager(CCatalogHost& host, CKestPrefs& prefs);
    ~CCatalogManager() override;

    /// Takes the data roots and registers the installed products; loads no catalog.
    void ReadPrefs(CKestPrefs* prefs) override;
    void WritePrefs(CKestPrefs* prefs) override;

    void AddListener(CCatalogListener& listener) { m_listeners.push_back(&listener); }
    void RemoveListener(CCatalogListener& listener) { std::erase(m_listeners, &listener); }

    // Products. Only the first two characters of a code count.

    /// Ignores unknown codes, and leaves a registered product as it is.
    void AddProduct(const QString& code, int discSet);
    void RemoveProduct(const QString& code);
    void DeleteAllProducts() { m_products.clear(); }
    /// Matches upper case only.
    bool HasProduct(const QString& code) const { return m_products.contains(code.left(2)); }
    /// Whether this is the only product, not counting the installer disc beside it.
    bool IsSoleProduct(const QString& code) const;
    bool HasStateProduct() const;
    /// The code of the only installed product if that is a city-area pack.
    std::optional<QString> GetSoleAreaProduct() const;
    /// 0 for a product that is not registered. Matches upper case only.
    int GetDiscSet(const QString& code) const;
    /// The disc with the number `index` + 1, or null.
    CCatalogDisc* GetDiscEntry(const QString& code, int index);
    /// Those named in the settings, the installer disc, and those that have a catalog.
    const std::vector<InstalledProduct>& GetInstalledProducts() const { return m_installed; }
    std::vector<ProductListItem> FillProductList() const;

    // Folders.

    /// The first folder called `name` (in any case) below the data roots; empty when none.
    QString FindDataFile(const QString& name) const;
    /// False when all places are taken by other folders.
    bool AddDataRoot(const QString& folder);
    void SetRegionFolders(const QString& regionName);
    void SetDefaultDiscFolder(const QString& folder) { DefaultDiscFolder = folder; }
    QString GetMyMapsFolder() const override;

    // Catalogs.

    /// Fills CatalogTree anew and forgets all disc requests and refusals. Returns the number of
    /// quads found in folders, plus one for the My Maps catalog.
    int LoadCatalogs();
    /// LoadCatalogs and RefreshMountedDiscs, after which the views redraw.
    void ReloadCatalogs();
    /// Catalogs the My Maps folder into "mymaps.ksc", which goes when the folder has no quads.
    void WriteMyMapsCatalog(bool notifyView);
    /// Catalogs anew the disc folder that `path` lies in, keeping the first old catalog as ".bak".
    void RebuildDiscCatalog(const QString& path);
    void DeleteProductCatalogs(const QString& code);
    CMapModTimesList& GetModTimes() { return m_modTimes; }

    // Discs.

    /// Looks into the drives. True when a requested disc has become available.
    bool RefreshMountedDiscs();
    /// The discs that hold maps of `area` at `level`, are in no drive and may be asked for. With
    /// `packRule`, Byway Rover answers with its most detailed level where it lacks `level`.
    std::vector<CCatalogDisc*> GetDiscsForArea(int level, const CGeoRect& area, bool packRule);
    static int MarkDiscsNeeded(const std::vector<CCatalogDisc*>& discs, int requestLevel);
    /// Asks for the marked discs until one turns up (true) or the user declines them all.
    bool PromptForDiscs(int level, const CGeoRect* viewArea);
    /// Forgets requests and refusals, except "never ask", and looks into the drives.
    void ClearDiscRequests();
    /// Asks once for each state disc of `area` that has no record of modification times yet.
    void PromptForUnseenDiscs(const CGeoRect& area);
    /// The products in the drives, one entry per disc, each with its estimated edition.
    static std::vector<InstalledProduct> DetectDiscProducts();

    // Installing.

    /// Offers to copy the discs in the drives, one after another. They are used from the next
    /// catalog load on. False when the user chose no folder for them.
    bool CopyDataDiscsToHardDrive();
    bool IsOptionalDataMissing(const QString& code) const;
    /// Offers to copy a product's place names, level 3 maps and streets. True when any were.
    bool OfferOptionalDataInstall(const QString& code, int editionDigit);
    /// Makes the offer for each of PendingOptionalData, and reloads if anything was installed.
    void RebuildNewProductCatalogs();

    /// Opens a document in the previous version of the program, if that is installed.
    static bool LaunchOlderVersion(const QString& documentPath);

    CCatalogTree CatalogTree{this};
    /// Where quads are looked for. The first is the data folder; an empty one is a free place.
    std::array<QString, kDataRootCount> DataRoots;
    QString OverlayFolder;
    QString PlaceNameFolder;
    QString LegendFolder;
    QString DefaultDiscFolder;
    /// Installed state products that had no catalog when the preferences were read.
    std::vector<InstalledProduct> PendingOptionalData;

private:
    using Discs = std::array<CCatalogDisc, kMaxDiscs>;

    bool HasRegionDefinition() const override { return m_host.HasRegionDefinition(); }
    int AttachDiscFolder(CCatalogTree& tree, const QString& parent, const QString& name) override;

    Path GetCatalogsFolder() const;
    QString GetCatalogPath(const DiscName& disc) const;
    QString GetMyMapsCatalogPath() const;
    void RegisterInstalledProducts();
    void RegisterProductsWithCatalogs();
    void ResetDiscEntries();
    int LoadRegionDefinitionMaps();
    int LoadMyMaps();
    int ScanDataRoots();
    void LoadCatalogsOfAbsentDiscs();
    void Notify(void (CCatalogListener::*notice)());

    void MountDisc(CCatalogDisc& disc, const DiscFolder& folder);
    QString DescribeRequestedDiscs(int requestLevel) const;
    void DeclineRequestedDiscs(int requestLevel, bool neverAsk);

    template <typename Visitor>
    void ForEachDisc(Visitor visit) {
        for (auto& [code, discs] : m_products) {
            for (int i = 0; i < kMaxDiscs; ++i) visit(DiscName{code, i + 1}, discs[i]);
        }
    }

    CCatalogHost& m_host;
    CKestPrefs& m_prefs;
    CMapModTimesList m_modTimes;
    std::map<QString, Discs> m_products;
    std::vector<InstalledProduct> m_installed;
    std::vector<CCatalogListener*> m_listeners;
};

}  // namespace kest
