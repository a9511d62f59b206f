#pragma once

#include <optional>

#include "shell/frame/frame_feature.h"
#include "shell/zephra/zephra_reports.h"
#include "transfer/receiver/zephra_gateway.h"

namespace kest {

/// Waypoints, routes, tracks and maps to and from a Zephra handheld: the two groups on the
/// print/export sheet's clipboard page, and the road of the GPS wizards.
class CZephraFeature final : public CFrameFeature, private CZephraGateway {
public:
    explicit CZephraFeature(CMainFrame& frame);

    /// Both end with one report to the user, whatever happens.
    void ExportToZephra(const ZephraKinds& kinds, const QString& mapName);
    void ImportFromZephra(const ZephraKinds& kinds);

    /// Where the exchange keeps its files, made if need be: the user's own data location, or the
    /// data folder's "zephra" when that holds a "marker.txt".
    const Path& InitZephraFolder();

private:
    QWidget* MakeGroups();
    bool ConfirmMapExport() const;
    /// The number of objects; after a failure `error` is set. They step `progress` as they go.
    int ExportObjects(const ZephraKinds& kinds, ScopedProgress& progress, QString& error);
    ImportReport ImportObjects(const ZephraKinds& kinds, ScopedProgress& progress, QString& error);
    MapTransferResult ExportMap(const QString& name, std::optional<ScopedProgress>& progress);
    void CheckForUpdates() const;

    Path GetGpxFile() override { return InitZephraFolder() / "zephra.gpx"; }
    bool TestConnection() override;
    bool ExportGpx(const Path& file) override;
    bool ImportGpx(const Path& file, bool waypoints, bool routes, bool tracks) override;
    QString GetLastError() const override;
    ZephraSendOutcome GetSendOutcome() const override;

    Path m_folder;
    // What the groups show; they outlive the sheet.
    ZephraKinds m_export{.waypoints = true, .routes = true, .map = true};
    ZephraKinds m_import{.waypoints = true, .routes = true, .tracks = true};
    QString m_mapName;
    /// Of the objects of the last export.
    ZephraSendOutcome m_sent;
};

/// The controls of the two groups.
enum ZephraControlId {
    kIdZephraExportWaypoints = 1601,
    kIdZephraExportRoutes,
    kIdZephraExportMap,
    kIdZephraMapName,
    kIdZephraExportNow,
    kIdZephraImportWaypoints,
    kIdZephraImportRoutes,
    kIdZephraImportTracks,
    kIdZephraImportNow,
};

}  // namespace kest
