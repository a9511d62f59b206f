#pragma once

#include <QObject>

#include "shell/frame/frame_feature.h"
#include "shell/terrain/graphics_checks.h"
#include "shell/terrain/terrain_builder.h"
#include "views/editing_hosts.h"
#include "views/gl/kest_3d_view.h"

namespace kest {

class CCameraMarker;

/// The 3D pane: opening and closing it, fly-overs, and its camera's marker on the map.
class CTerrainFeature final : public CFrameFeature,
                              public CFlyOverPilot,
                              private C3dViewHost,
                              private QObject {
public:
    explicit CTerrainFeature(CMainFrame& frame);
    ~CTerrainFeature() override;

    CKest3dView& Get3DView() const { return m_view; }
    /// When the pane cannot be opened, the map stays as it is.
    void Show3DView(bool show);
    void FlyAlong(CKestRoute& route) override;

    /// Shows what is known of the display and its driver, and saves that in the data folder. False
    /// until 3D has been tried.
    bool ShowConfigReport();

private:
    void Open();
    void Close();
    void DropScene();
    void ShowTroubleshootingTips();

    void OnStartupStep(StartupStep step) override;
    void OnClosing() override { m_checks.EndAttempt(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

    void OnCameraMoved(CGeoPoint position, double heading, double tilt) override;
    void OnFrameDrawn() override { m_checks.OnFrameDrawn(); }
    void ShowOptions() override;
    void ReloadTexture() override { m_builder.RenderTextureImage(true); }
    void FocusMap() override;

    CKest3dView& m_view;      ///< The panes own it.
    CCameraMarker& m_marker;  ///< The map view owns it.
    CGraphicsChecks m_checks;
    CTerrainBuilder m_builder;
};

}  // namespace kest
