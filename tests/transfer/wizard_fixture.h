#pragma once

#include <QTest>

#include "shell/panes/side_panes_feature.h"
#include "support/application/application_fixture.h"
#include "support/gps/attached_receiver.h"
#include "support/ui/wizard_driver.h"
#include "transfer/ui/gps_export_wizard.h"
#include "transfer/ui/gps_import_wizard.h"
#include "views/panes/gps_list_view.h"

namespace kest::test {

/// The running program, with short ways through both wizards. What a wizard or its transfer asks
/// is expected after one of these, and Run comes last.
class WizardTest : public ApplicationTest {
protected:
    using Import = CGpsImportWizard;
    using Export = CGpsExportWizard;

    void SetUp() override { ASSERT_TRUE(Start()); }
    CKestGroup& Root() const { return Doc().m_rootGroup; }
    static CGPSListView& List() { return Frame().FindFeature<CSidePanesFeature>()->GetGpsList(); }

    /// `steps` begins on the first page, with `place` chosen.
    void ExpectWizard(TransferPlace place, const std::function<void(WizardDriver&)>& steps) {
        prompts.ExpectDialog(Drive([=](DialogDriver& dialog) {
            WizardDriver wizard(dialog.Window());
            wizard.Page().Click(CTransferWizard::kIdFirstPlace + int{place});
            steps(wizard);
        }));
    }

    /// The next clash question gives the waypoint the name that it suggests.
    void ExpectSuggestedName() {
        constexpr int kIdSuggest = 1041;
        prompts.ExpectDialog(Drive([](DialogDriver& dialog) {
            dialog.Click(kIdSuggest);
            dialog.Ok();
        }));
    }

    void ExpectImport(TransferPlace place, const std::vector<int>& kinds = {Import::kIdRoutes}) {
        ExpectWizard(place, [=](WizardDriver& wizard) {
            wizard.Next();
            if (place == kReceiverPlace) wizard.Next();
            for (const int id : kinds) wizard.Page().Check(id);
            wizard.Finish();
        });
    }

    void ExpectExport(TransferPlace place, ExportScope scope = ExportScope::Everything) {
        ExpectWizard(place, [=](WizardDriver& wizard) {
            wizard.Next();
            wizard.Page().Click(Export::kIdFirstScope + static_cast<int>(scope));
            wizard.Next();
            wizard.Finish();
        });
    }

    void ExpectOk(int id = kIdOk) {
        prompts.ExpectDialog(Drive([id](DialogDriver& dialog) { dialog.Click(id); }));
    }

    TempFolder work;
};

}  // namespace kest::test
