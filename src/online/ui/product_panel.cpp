#include "online/ui/product_panel.h"

#include "nui/n_wizard_controller.h"
#include "platform/services/prompts.h"

namespace kest {

CProductPanel::CProductPanel(NWizardController& controller, CCatalogManager& catalogs)
    : CSetupStep(controller),
      m_catalogs(catalogs),
      m_table(WithId(kIdProducts, new NTable)),
      m_rows(m_table, 1) {
    m_table->SetData(&m_rows);
    m_rows.SetColumnTitle(0, "Product");
    m_rows.SetSingleSelection(true);
    m_rows.SetListener([this](NTableData&, int) { UpdateButtons(); });
    SetContent("Installed map products",
               Column({
                   Grow(m_table),
                   Grid({{m_form.Button(kIdInstallOptional, "Install optional data...",
                                        [this] { OnInstallOptionalData(); }),
                          m_form.Button(kIdRebuild, "Rebuild catalogs from media",
                                        [this] { OnRebuildCatalogs(); })},
                         {m_form.Button(kIdCopyDiscs, "Copy Data CD-ROMs to Hard Drive...",
                                        [this] { OnCopyDataDiscs(); }),
                          m_form.Button(kIdRemove, "Remove", [this] { OnRemoveProduct(); })}}),
               }));
    // Enter means Finish, wherever the focus is.
    for (QPushButton* button : m_form.findChildren<QPushButton*>()) button->setAutoDefault(false);
    FillTable();
    UpdateButtons();
}

void CProductPanel::OnActivate() {
    GetController().SetButtons(NWizardController::kFinish | NWizardController::kCancel);
}

void CProductPanel::FillTable() {
    for (const InstalledProduct& product : m_catalogs.GetInstalledProducts()) {
        if (!m_catalogs.HasProduct(product.code)) continue;
        const int row = m_rows.GetRowCount();
        m_products.push_back(product);
        m_rows.InsertRow(row);
        m_rows.SetItemText(row, 0, CProductTable::GetProductName(product.code));
    }
    m_rows.Refresh();
}

const InstalledProduct* CProductPanel::GetSelectedProduct() const {
    const std::vector<int> rows = m_rows.GetSelectedRows();
    return rows.empty() ? nullptr : &m_products[rows.front()];
}

void CProductPanel::UpdateButtons() {
    const InstalledProduct* product = GetSelectedProduct();
    m_form.EnableControls({kIdRebuild, kIdInstallOptional}, product);
    // The program cannot do without the maps that it came with.
    m_form.EnableControls({kIdRemove}, product && product->code != CProductTable::kInstallerDisc);
}

void CProductPanel::OnRebuildCatalogs() {
    const InstalledProduct* product = GetSelectedProduct();
    if (!product) return;
    const QString name = CProductTable::GetProductName(product->code);
    m_dataChanged |= AskOkCancel(
        QString(
            "This process will remove all existing catalogs for %1 and rebuild them directly from "
            "your CDs or DVDs.  It requires you to insert each CD or DVD and will take 1-2 minutes "
            "per CD or 5-10 minutes per DVD.  Do you want to continue?")
            .arg(name),
        QString("Rebuild %1 Catalog Files?").arg(name));
}

void CProductPanel::OnRemoveProduct() {
    const InstalledProduct* product = GetSelectedProduct();
    if (!product) return;
    const auto row = product - m_products.data();
    m_catalogs.DeleteProductCatalogs(product->code);
    m_rows.ClearSelection();
    m_products.erase(m_products.begin() + row);
    m_rows.DeleteRow(static_cast<int>(row));
    m_rows.Refresh();
    m_dataChanged = true;
    UpdateButtons();
}

void CProductPanel::OnInstallOptionalData() {
    if (const InstalledProduct* product = GetSelectedProduct())
        m_catalogs.OfferOptionalDataInstall(product->code, product->edition);
}

void CProductPanel::OnCopyDataDiscs() { m_dataChanged |= m_catalogs.CopyDataDiscsToHardDrive(); }

}  // namespace kest
