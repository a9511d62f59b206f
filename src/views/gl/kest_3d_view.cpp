// The pane and its widgets. What the controls do is in kest_3d_view_controls.cpp.

#include "views/gl/kest_3d_view.h"

#include <algorithm>

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStyleOptionSlider>
#include <QStylePainter>

#include "geo/angles.h"
#include "platform/services/input_check.h"
#include "platform/ui/controls.h"
#include "platform/ui/layouts.h"
#include "prefs/vertical_exaggeration.h"

namespace kest {
namespace {

constexpr std::chrono::milliseconds kTick{30};
constexpr int kMinPictureHeight = 64;
constexpr int kStripWidth = 560;
constexpr double kStartHeading = -1;

/// A vertical slider with its first position at the top, whose groove fills from the bottom up
/// to the handle, so that it reads as a gauge: a high handle shows a lot, a low one little.
class TopDownSlider final : public QSlider {
public:
    TopDownSlider() : QSlider(Qt::Vertical) {
        // Puts the minimum at the top, and reverses the keys and the wheel to match, so that up
        // still moves the handle up.
        setInvertedAppearance(true);
        setInvertedControls(true);
    }

protected:
    /// The style fills from the first position; mirrored, it fills from the other end and puts
    /// the handle in the same place.
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionSlider option;
        initStyleOption(&option);
        option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
        // In a range of -9 to 16 position 4 becomes 3, and with the direction reversed too it
        // lands on the same spot.
        option.upsideDown = !option.upsideDown;
        option.sliderPosition = minimum() + maximum() - option.sliderPosition;
        option.sliderValue = minimum() + maximum() - option.sliderValue;
        painter.drawComplexControl(QStyle::CC_Slider, option);
    }
};

}  // namespace

CKest3dView::CKest3dView(C3dViewHost& host, std::function<void()> disable3D)
    : m_host(host), m_engine(std::move(disable3D)), m_picture(WithId(kIdPicture, new QWidget)) {
    setFocusPolicy(Qt::StrongFocus);
    // PaintPicture covers the whole widget each time, so Qt need not clear it first.
    m_picture->setAttribute(Qt::WA_OpaquePaintEvent);
    // A plain QWidget paints nothing itself; eventFilter draws the frame when the paint event
    // passes through.
    m_picture->installEventFilter(this);

    QBoxLayout* layout =
        Column({Grow(m_picture), Row({kStretch, Grow(CreateControls(), 100), kStretch})});
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    setLayout(layout);
    // Sets the controls, so it has to follow CreateControls, which makes them. There is no scene
    // yet, and StopAndReset can do without one.
    StopAndReset();

    m_timer.SetInterval(kTick);
    m_timer.OnTimeout([this] {
        // The timer runs on while work is held, so the animation resumes at a later tick.
        if (!IsBackgroundWorkHeld()) OnTimer();
    });
    // The release of a held key will go to whoever has the focus by then.
    connect(qApp, &QApplication::focusChanged, &m_timer, [this] {
        // m_timer is the connection's context object and, as the later member, is destroyed before
        // m_engine. After that no focus change gets here.
        if (CGLScene* scene = m_engine.GetScene()) scene->ReleaseKeys();
    });
}

QWidget* CKest3dView::CreateControls() {
    m_tilt = CreateSlider(kIdTilt, Qt::Vertical, -9, 16);
    m_elevation = CreateSlider(kIdElevation, Qt::Vertical, 0, kTopStep - 1);
    m_spinRate = CreateSlider(kIdSpinRate, Qt::Horizontal, -kMaxSpinRate, kMaxSpinRate);
    m_flyPosition = CreateSlider(kIdFlyPosition, Qt::Horizontal, 0, kFlySliderEnd);
    m_flyPosition->setSingleStep(kFlySliderEnd / 128);
    m_speed = CreateSlider(kIdSpeed, Qt::Horizontal, 1, 10);
    SetControlValue(*m_speed, Prefs().FlySpeed3d);

    const auto button = [this](ControlId id, auto* control, std::function<void()> action) {
        // Radio buttons of one parent are exclusive by default, which would keep the user from
        // switching off the one that is on. Here each click flips the state, and both may be off.
        control->setAutoExclusive(false);
        connect(control, &QAbstractButton::clicked, this, [=, this] { Use(action); });
        return WithId(id, control);
    };
    m_spin = button(kIdSpin, new QRadioButton("Spin"), [this] { SetSpinning(!m_bSpinning); });
    m_fly = button(kIdFly, new QRadioButton("Fly"), [this] { SetFlying(!m_bFlying); });
    auto* options =
        button(kIdOptions, new QPushButton("Options..."), [this] { m_host.ShowOptions(); });
    auto* reload =
        button(kIdReloadMap, new QPushButton("Reload Map"), [this] { m_host.ReloadTexture(); });
    m_heading = WithId(kIdHeading, new QLabel);
    m_heading->setAlignment(Qt::AlignCenter);

    auto* strip = new QWidget;
    strip->setMaximumWidth(kStripWidth);
    strip->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    QGridLayout* rows = Grid({{m_spin, m_spinRate}, {m_fly, m_flyPosition}, {"Speed", m_speed}});
    strip->setLayout(Row({"Tilt-", m_tilt, "Elev", m_elevation, Space{}, Grow(rows), Space{},
                          Column({m_heading, options, reload})}));
    strip->layout()->setContentsMargins(8, 4, 8, 4);
    return strip;
}

QSlider* CKest3dView::CreateSlider(ControlId id, Qt::Orientation orientation, int first, int last) {
    auto* slider =
        WithId(id, orientation == Qt::Vertical ? new TopDownSlider : new QSlider(orientation));
    slider->setRange(first, last);
    // An eighth of the range, 25 / 8 = 3 for the tilt, but at least 1 on ranges shorter than 8.
    slider->setPageStep(std::max((last - first) / 8, 1));

    OnUserChange(*slider, [=, this] {
        Use([&] {
            OnSliderMoved(id);
            // Keys and the wheel change the value without holding the handle, so no sliderReleased
            // follows and the move is finished here. A drag is finished by the connection below.
            if (!slider->isSliderDown()) OnSliderReleased(id);
        });
    });
    connect(slider, &QSlider::sliderReleased, this,
            [=, this] { Use([&] { OnSliderReleased(id); }); });
    return slider;
}

/// Afterwards the arrow keys must steer the camera again, and not the control.
void CKest3dView::Use(const std::function<void()>& action) {
    // Without a scene the controls do nothing, since Camera() dereferences it.
    if (!m_engine.GetScene()) return;
    m_bActive = true;
    action();
    ShowCamera();
    m_host.FocusMap();
}

bool CKest3dView::SetupScene(TerrainGrid grid, int textureSize) {
    if (!m_engine.SetTerrain(std::move(grid), textureSize, GetVerticalExaggerationFactor()))
        return false;
    m_nTextureSize = textureSize;
    // Matches the slider position that StopAndReset sets, so that height and control agree from
    // the start.
    Camera().SetHeightAboveGround(GetHeightOfStep(kStartStep));
    ApplySpeed();
    return true;
}

void CKest3dView::Start() {
    if (!m_engine.GetScene()) return;
    if (m_path.HasRoute()) {
        SetFlying(true);
        m_bActive = true;
    }
    m_timer.Start();
    Camera().Reset();
    Camera().pitch = 0;
    // Comes last because it also repaints and tells the host, which then sees the position and
    // pitch set above.
    TurnTo(kStartHeading);
    m_host.FocusMap();
}

void CKest3dView::StopAndReset() {
    m_timer.Stop();
    m_engine.StopScene();
    m_path = {};
    SetFlying(false);
    SetSpinning(false);
    SetControlValue(*m_flyPosition, 0);
    // 36 - 3 = 33: position 0 stands for step 36, and position 35 for step 1.
    SetControlValue(*m_elevation, kTopStep - kStartStep);
    SetControlValue(*m_tilt, 0);
    m_fTilt = 0;
    m_fAutoTiltBase.reset();
    m_bActive = false;
}

CGeoPoint CKest3dView::GetGroundPosition() const {
    return m_engine.GetScene() ? Camera().GetPosition() : CGeoPoint();
}

void CKest3dView::TurnTo(double bearing) {
    if (m_engine.GetScene()) Camera().heading = bearing;
    ShowCamera();
}

void CKest3dView::LookAt(CGeoPoint target) {
    if (m_engine.GetScene()) Camera().SetPosition(target.GetLatitude(), target.GetLongitude());
    ShowCamera();
}

void CKest3dView::OnArrowKey(int key, bool down) {
    if (CGLScene* scene = m_engine.GetScene()) down ? scene->OnKeyDown(key) : scene->OnKeyUp(key);
}

void CKest3dView::ShowCamera() {
    if (!m_engine.GetScene()) return;
    const CGLCamera& camera = Camera();
    // Only the label gets the normalized heading. Tick lets the camera's own run on past a full
    // turn, and the host receives that as it is.
    m_heading->setText(QString("%1°TN").arg(RoundToInt(NormalizeAngle360(camera.heading))));
    // Only schedules a paint, so several camera changes in a row can share one frame.
    m_picture->update();
    m_host.OnCameraMoved(camera.GetPosition(), camera.heading, camera.pitch);
}

void CKest3dView::PaintPicture() {
    const double ratio = devicePixelRatio();
    // At a ratio of 1.5 a picture of 800 by 400 is rendered as 1200 by 600 device pixels, which
    // drawImage fits back into the 800 by 400 rectangle.
    const QImage frame = m_picture->height() < kMinPictureHeight
                             ? QImage()
                             : m_engine.Render(m_picture->size() * ratio, ratio);
    QPainter painter(m_picture);
    // Without a frame the fill is needed, because the opaque widget is not cleared by Qt.
    if (frame.isNull()) return painter.fillRect(m_picture->rect(), palette().window());
    painter.drawImage(m_picture->rect(), frame);
    m_host.OnFrameDrawn();
}

bool CKest3dView::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Paint) PaintPicture();
    return false;
}

void CKest3dView::resizeEvent(QResizeEvent*) {
    // A fly-over that is just opening the pane keeps the map following it.
    if (!m_bFlying) m_bActive = false;
}

void CKest3dView::focusInEvent(QFocusEvent*) { m_bActive = true; }

void CKest3dView::mousePressEvent(QMouseEvent*) {
    // The flag keeps the pane active although the focus goes to the map next.
    m_bActive = true;
    m_host.FocusMap();
}

void CKest3dView::keyPressEvent(QKeyEvent* event) { OnKey(*event, true); }

void CKest3dView::keyReleaseEvent(QKeyEvent* event) { OnKey(*event, false); }

void CKest3dView::OnKey(QKeyEvent& event, bool down) {
    // The four arrows have consecutive codes from Left to Down. Other keys stay unaccepted and
    // pass to the parent.
    event.setAccepted(event.key() >= Qt::Key_Left && event.key() <= Qt::Key_Down);
    // Auto-repeat can send releases too, which would stop the motion and start its acceleration
    // afresh.
    if (event.isAccepted() && !event.isAutoRepeat()) OnArrowKey(event.key(), down);
}

}  // namespace kest
