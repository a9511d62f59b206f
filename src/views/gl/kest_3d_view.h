#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <utility>

#include "platform/services/clock_timer.h"
#include "views/gl/fly_path.h"
#include "views/gl/gl_view.h"
#include "views/map_frame_host.h"

class QLabel;
class QRadioButton;
class QSlider;

namespace kest {

/// What the 3D view needs of the main window.
class C3dViewHost {
public:
    virtual void OnCameraMoved(CGeoPoint position, double heading, double tilt) = 0;
    /// Called while painting.
    virtual void OnFrameDrawn() = 0;
    virtual void ShowOptions() = 0;
    virtual void ReloadTexture() = 0;
    virtual void FocusMap() = 0;

protected:
    ~C3dViewHost() = default;
};

/// The 3D pane: the engine's frames above a strip of controls that tilt, raise and spin the camera
/// and fly it along a route. At most one of flying and spinning goes on at a time.
class CKest3dView final : public QWidget, public C3dCamera {
public:
    enum ControlId {
        kIdPicture = 1050,
        kIdTilt = 1066,
        kIdElevation = 1067,
        kIdFlyPosition = 1073,
        kIdSpinRate = 1074,
        kIdSpeed = 1075,
        kIdHeading = 1079,
        kIdFly = 1094,
        kIdSpin = 1097,
        kIdOptions = 1319,
        kIdReloadMap = 1320,
    };

    /// `host` must outlive the time from SetupScene to StopAndReset.
    CKest3dView(C3dViewHost& host, std::function<void()> disable3D);

    // The pane (kest_3d_view.cpp).

    CGLView& GetEngine() { return m_engine; }
    /// Hands the terrain to a started scene. The texture will be `textureSize` pixels square.
    bool SetupScene(TerrainGrid grid, int textureSize);
    /// The pane has opened. Flies at once if there is a route.
    void Start();
    /// The pane has closed. Frees the scene, and puts all controls but the speed back.
    void StopAndReset();
    bool IsRunning() const { return m_timer.IsActive(); }

    /// Whether the user last worked here and not on the map, though the map has the focus.
    bool IsActive() const { return m_bActive; }
    void SetActive(bool active) { m_bActive = active; }

    CGeoPoint GetGroundPosition() const override;
    void TurnTo(double bearing) override;
    void LookAt(CGeoPoint target) override;
    void OnArrowKey(int key, bool down) override;

    // Flying and spinning (kest_3d_view_controls.cpp).

    void SetFlyRoute(FlyRoute route) { m_path = CFlyPath(std::move(route)); }
    /// As the "Fly" button does.
    void SetFlying(bool flying);
    /// One step of the animation.
    void OnTimer();

private:
    /// The elevation slider counts down from the highest step.
    static constexpr int kTopStep = 36;
    static constexpr int kStartStep = 3;
    static constexpr int kFlySliderEnd = 4096;
    static constexpr int kDegreesPerTiltStep = -5;
    static constexpr int kMaxSpinRate = 5;

    QWidget* CreateControls();
    QSlider* CreateSlider(ControlId id, Qt::Orientation orientation, int first, int last);
    void Use(const std::function<void()>& action);
    CGLCamera& Camera() const { return m_engine.GetScene()->GetCamera(); }
    void ShowCamera();
    void PaintPicture();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void OnKey(QKeyEvent& event, bool down);

    int GetHeightOfStep(int step) const;
    int GetCurrentHeight() const;
    void ApplyHeight();
    void ApplySpeed();
    int SampleFlyPath();
    bool MoveAlongPath(std::optional<double> progress);
    void FlyStep();
    void SetSpinning(bool spinning);
    void SpinStep();
    void OnSliderMoved(ControlId id);
    void OnSliderReleased(ControlId id);

    C3dViewHost& m_host;
    CGLView m_engine;
    CClockTimer m_timer;
    bool m_bActive = false;
    int m_nTextureSize = 0;

    CFlyPath m_path;
    bool m_bFlying = false;
    bool m_bFlyRestart = false;  ///< The next step is to where the flight stands, not beyond.
    bool m_bSpinning = false;
    /// The tilt that the elevation slider last set, and the one that its present drag began with.
    double m_fTilt = 0;
    std::optional<double> m_fAutoTiltBase;

    QWidget* m_picture;
    QSlider* m_tilt;
    QSlider* m_elevation;
    QSlider* m_spinRate;
    QSlider* m_flyPosition;
    QSlider* m_speed;
    QRadioButton* m_spin;
    QRadioButton* m_fly;
    QLabel* m_heading;
};

}  // namespace kest
