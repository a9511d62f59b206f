#include "online/ui/product_setup_wizard.h"

#include "nui/n_wizard_controller.h"
#include "online/ui/product_panel.h"
#include "platform/services/input_check.h"
#include "platform/services/status.h"
#include "prefs/kest_prefs.h"

namespace kest {

void RunProductSetup(CCatalogManager& catalogs, CCatalogHost& host) {
    NWizardController wizard;
    FirstRunController firstRun(wizard);
    SheetmartSignupController signup(wizard);
    SheetmartController account(wizard);
    CProductPanel products(wizard, catalogs);
    account.LoadFromPrefs(Prefs());
    for (NWizardStep* step :
         std::initializer_list<NWizardStep*>{&firstRun, &signup, &account, &products})
        wizard.AddPage(step);

    Prefs().CheckForAppUpdates = 0;
    wizard.ShowPage(kFirstRunStep);
    if (wizard.Run()) Prefs().CheckForAppUpdates = firstRun.WantsUpdates();

    // Cancel does not bring back what was removed or copied.
    if (!products.IsDataChanged()) return;
    const WaitCursor wait;
    SetStatusMessage("Refreshing maps and data. Please wait...");
    catalogs.ReloadCatalogs();
    host.UpdateDimUnavailableLevel();
    ResetStatusMessage();
}

}  // namespace kest
