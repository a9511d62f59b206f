/*
 * Opens and closes the 3D pane and keeps the main map, the camera marker and the fly-over in step
 * with it. Opening goes through the graphics checks, the start of the scene and the terrain
 * builder; whichever fails, DropScene clears up. The route to fly is kept in the map's tool state,
 * where the builder finds it.
 */
#include "shell/terrain/terrain_feature.h"

#include <string>
#include <string_view>

#include <QEvent>

#include "platform/base/paths.h"
#include "platform/base/safe_file.h"
#include "platform/services/prompts.h"
#include "platform/services/qt_text.h"
#include "shell/app/kest_app.h"
#include "shell/dialogs/troubleshooting_3d_dlg.h"
#include "shell/frame/main_frame.h"
#include "shell/prefs/pref_page_index.h"
#include "views/gl/camera_marker.h"

namespace kest {
namespace {

constexpr size_t kMaxReportSize = 65536;

}  // namespace

CTerrainFeature::CTerrainFeature(CMainFrame& frame)
    : CFrameFeature(frame),
      m_view(*new CKest3dView(*this, [this] { App().Disable3D(); })),
      m_marker(MapView().AddTool<CCameraMarker>()),
      m_checks(App(), m_view.GetEngine().GetContext(), [this] { ShowTroubleshootingTips(); }),
      m_builder(App(), MapView(), m_view) {
    Panes().Set3DView(&m_view);
    MapView().installEventFilter(this);
    Commands()[kId3DView].Run([this] { Show3DView(!Panes().Is3DViewShown()); }).CheckedIf([this] {
        return Panes().Is3DViewShown();
    });
    frame.Hooks().camera = [this] { return m_view.IsRunning() ? &m_view : nullptr; };
    frame.Hooks().close3DView = [this] { Show3DView(false); };
}

CTerrainFeature::~CTerrainFeature() {
    // Unlike Close, this leaves the pane and the map's position as they are.
    DropScene();
    m_checks.EndAttempt();
    // The hooks capture this object, so they must not outlive it.
    m_frame.Hooks().camera = nullptr;
    m_frame.Hooks().close3DView = nullptr;
}

void CTerrainFeature::OnStartupStep(StartupStep step) {
    if (step == StartupStep::kBeforeWelcome) m_checks.ProbeOnce();
}

void CTerrainFeature::Show3DView(bool show) {
    if (show == Panes().Is3DViewShown()) return;
    show ? Open() : Close();
}

void CTerrainFeature::Open() {
    CKestView& map = MapView();
    const MapScale& scale = map.GetCanvas().GetScale();
    // The order matters: Prepare provides the context that the scene needs, and a failure there
    // skips StartScene. The factor 1.0 makes the ratio a floating-point one, so 6 over 8 gives
    // 0.75.
    if (!m_checks.Prepare() ||
        !m_view.GetEngine().StartScene(1.0 * scale.unitsPerPixelY / scale.unitsPerPixelX))
        return DropScene();
    // The export area does not show beside the 3D view, so it is closed first.
    if (map.GetShownSheet()) Commands().Execute(kIdExportArea);
    if (!m_builder.Build3DTexture()) return DropScene();

    // Read after the build, when the region is the new 3D area.
    CGeoPoint center = App().GetRegionBounds().CenterPoint();
    Panes().ShowOverviewMaps(false);
    Panes().Show3DPane(true);
    map.GoTo(center);
    m_frame.SelectTool(KestMapTool::kCentering);
    map.ClearHotObjects();
    m_view.Start();
    m_view.LookAt(center);
    SetStatusMessage("3D View Ready.");
}

void CTerrainFeature::Close() {
    Panes().Show3DPane(false);
    DropScene();
    m_builder.Release3DTexture();
    // Last, so that a crash while the scene is taken down still leaves the attempt on disk.
    m_checks.EndAttempt();
}

void CTerrainFeature::DropScene() {
    m_view.StopAndReset();
    m_marker.Remove();
    // Otherwise the next opening would centre its area on the old route.
    MapView().SetFlyRoute(nullptr);
}

void CTerrainFeature::FlyAlong(CKestRoute& route) {
    // Set before Open, because the builder chooses the area around this route. With the pane
    // already open the area stays, and just the path is made anew; if it has no points, the camera
    // does not fly.
    MapView().SetFlyRoute(&route);
    if (!Panes().Is3DViewShown()) return Open();
    m_view.SetFlying(m_builder.BuildFlyPath() > 0);
    m_view.SetActive(true);
}

bool CTerrainFeature::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) m_view.SetActive(false);
    // False lets the map handle the click as usual.
    return false;
}

void CTerrainFeature::OnCameraMoved(CGeoPoint position, double heading, double tilt) {
    m_marker.ShowCameraMarker(position, heading, tilt, m_view.IsActive());
}

void CTerrainFeature::FocusMap() { MapView().setFocus(); }

void CTerrainFeature::ShowOptions() {
    // The hook may be unset, and then nothing happens.
    if (const auto& showPreferences = m_frame.Hooks().showPreferences) showPreferences(kPrefPage3D);
}

void CTerrainFeature::ShowTroubleshootingTips() { CTroubleshooting3dOpenGLDlg(m_frame).DoModal(); }

bool CTerrainFeature::ShowConfigReport() {
    if (!m_checks.HasProbed()) return false;
    const std::string report = m_view.GetEngine().GetContext().BuildConfigReport();
    ShowMessage(QString::fromStdString(report));
    const Path path = UserFile(UserStateFolder(), "OpenRenderprobe.xml");
    // The message shows the whole report, while the file gets at most its first 65536 bytes.
    if (!SafeReplace(path, std::string_view(report).substr(0, kMaxReportSize)))
        ShowWarning("This report could not be saved as " + FromPath(path) + ".");
    return true;
}

}  // namespace kest
