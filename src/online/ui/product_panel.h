#pragma once

#include <vector>

#include "mapdata/catalog_manager.h"
#include "nui/n_table.h"
#include "online/ui/first_run_steps.h"

namespace kest {

/// The last step of the product setup: the installed map products, and what can be done to them.
class CProductPanel final : public CSetupStep {
public:
    enum ControlId { kIdProducts = 2200, kIdRebuild, kIdRemove, kIdInstallOptional, kIdCopyDiscs };

    CProductPanel(NWizardController& controller, CCatalogManager& catalogs);

    void OnActivate() override;
    /// Whether the catalogs need reloading.
    bool IsDataChanged() const { return m_dataChanged; }

private:
    void FillTable();
    /// Null when no row is selected.
    const InstalledProduct* GetSelectedProduct() const;
    void UpdateButtons();

    void OnRebuildCatalogs();
    void OnRemoveProduct();
    void OnInstallOptionalData();
    void OnCopyDataDiscs();

    CCatalogManager& m_catalogs;
    /// In step with the rows.
    std::vector<InstalledProduct> m_products;
    NTable* m_table;
    NTableData m_rows;
    bool m_dataChanged = false;
};

}  // namespace kest
