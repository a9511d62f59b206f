#pragma once

#include <functional>
#include <vector>

#include "gps/link/gps_host.h"
#include "shell/frame/frame_feature.h"
#include "views/editing_hosts.h"

namespace kest {

struct ImportSettings;

/// What a dialog's button "Change GPS Settings..." runs; empty while that command is disabled.
std::function<void()> GpsSettingsCommand(CommandTable& commands);

/// The import and export wizards and the toolbar's GPS button. It also answers the receiver links'
/// questions.
class CGpsCommands final : public CFrameFeature, public CGpsHost, public CGpsExporter {
public:
    explicit CGpsCommands(CMainFrame& frame);

    void OnGpsImport();
    void OnGpsExport() override;
    void OnGpsOptions();

    std::vector<CKestWaypoint*> GetSelectedWaypoints() const override;
    bool AskRouteNumber(RouteNumberForm& form) override;
    void OpenPdfFile(const Path& file) override;

private:
    void DownloadFromSuunto(const ImportSettings& settings);
    void ShowZephraPage();
};

}  // namespace kest
