// What the controls of the 3D pane do: height and tilt, spinning, and the fly-over.

#include <QRadioButton>
#include <QSlider>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "geo/angles.h"
#include "platform/services/prompts.h"
#include "platform/ui/controls.h"
#include "prefs/kest_prefs.h"
#include "views/gl/kest_3d_view.h"

namespace kest {
namespace {

// GetHeightOfStep counts in units that each cover this many ground texels, so the same step is
// lower over a finer texture or a smaller area.
constexpr double kTexelsPerHeightUnit = 5.33333;
/// Rising beyond this step tilts a camera that looks no further down than the limit.
constexpr int kAutoTiltStep = 5;
constexpr double kAutoTiltLimit = -45;
constexpr double kTiltAtTop = -80;

constexpr int kStepsPerSegmentAtSpeed1 = 150;
constexpr int kPercentPerSpeed = 10;
constexpr int kMinPathSpacing = 48;
constexpr int kOffsetTexels = 16;

}  // namespace

/// In metres. The steps grow by one more unit after every third: 1, 2, 3, 5, 7, 9, 12 ... 234.
int CKest3dView::GetHeightOfStep(int step) const {
    // For step 5 the stride is 2: the finished first group gives 3 units and two strides add 4,
    // which makes 7.
    const int stride = (step - 1) / 3 + 1;
    const int units = 3 * stride * (stride - 1) / 2 + ((step - 1) % 3 + 1) * stride;
    const int groundExtent = m_engine.GetScene()->GetGrid().heightMeters;
    // The floor of one metre also keeps the division by the top height in MoveAlongPath defined.
    return std::max(RoundToInt(units * kTexelsPerHeightUnit * groundExtent / m_nTextureSize), 1);
}

int CKest3dView::GetCurrentHeight() const {
    // The slider runs against the steps: value 0 is kTopStep, and larger values bring the camera
    // down.
    return GetHeightOfStep(kTopStep - m_elevation->value());
}

void CKest3dView::ApplyHeight() {
    CGLCamera& camera = Camera();
    const int height = GetCurrentHeight();
    const int lowest = GetHeightOfStep(kAutoTiltStep);
    // The pitch is captured once per drag and kept until OnSliderReleased resets it. Every call of
    // a drag thus blends from the same start, so the tilt does not build up and comes back when
    // the camera sinks again.
    if (!m_fAutoTiltBase) m_fAutoTiltBase = camera.pitch;
    m_fTilt = *m_fAutoTiltBase;
    if (m_fTilt > kAutoTiltLimit && height > lowest) {
        const double risen =
            static_cast<double>(height - lowest) / (GetHeightOfStep(kTopStep) - lowest);
        // Halfway between the two heights, a base of -30 blends to -55, which is then rounded to a
        // whole tilt step.
        m_fTilt = kDegreesPerTiltStep *
                  RoundToInt(std::lerp(m_fTilt, kTiltAtTop, risen) / kDegreesPerTiltStep);
    }
    camera.SetHeightAboveGround(height);
    camera.pitch = m_fTilt;
    SetControlValue(*m_tilt, RoundToInt(m_fTilt) / kDegreesPerTiltStep);
}

void CKest3dView::ApplySpeed() {
    m_engine.GetScene()->SetSpeed(m_speed->value() * kPercentPerSpeed);
}

/// The higher the camera, the fewer of the route's bends it follows.
int CKest3dView::SampleFlyPath() {
    // Widened to 64 bits before the multiplication, since height times texture size can exceed an
    // int.
    const int64_t texels =
        int64_t{GetCurrentHeight()} * m_nTextureSize / m_engine.GetScene()->GetGrid().heightMeters;
    // A height of 800 texels gives a spacing of 800 / 8 + 48 = 148.
    return m_path.SampleFlyPath(ClampToInt32(texels / 8 + kMinPathSpacing), m_nTextureSize);
}

// FlyStep passes a progress only on a restart, and OnSliderMoved passes the slider's place.
// Returns false, with the camera left as it was, when the path yields no pose.
bool CKest3dView::MoveAlongPath(std::optional<double> progress) {
    // Stays at 1 up to a tenth of the top height, then grows in proportion to 10.
    const double heightFactor =
        std::max(10.0 * GetCurrentHeight() / GetHeightOfStep(kTopStep), 1.0);
    // The offset shrinks to nothing as the camera looks straight down. At a tilt of -45 and a
    // factor of 1 it is 0.5 * 16 = 8 texels, converted here to the route's grid units.
    const double offset = (90 - std::abs(m_fTilt)) / 90 * heightFactor * kOffsetTexels *
                          FlyRoute::kGridSize / m_nTextureSize;
    const int stepsPerSegment = RoundToInt(double{kStepsPerSegmentAtSpeed1} / m_speed->value());
    const auto pose = m_path.CameraOnPath(progress, stepsPerSegment, offset);
    if (!pose) return false;

    const CGeoRect& area = m_engine.GetScene()->GetGrid().area;
    const QPointF share = pose->place / FlyRoute::kGridSize;
    Camera().SetPosition(std::lerp(area.GetNorth(), area.GetSouth(), share.y()),
                         std::lerp(area.GetWest(), area.GetEast(), share.x()));
    Camera().heading = pose->heading;
    return true;
}

void CKest3dView::FlyStep() {
    std::optional<double> progress;
    // The flag is consumed here, so sampling and an explicit progress happen on the first step
    // only. A finished flight starts over from 0, any other resumes where it was.
    if (std::exchange(m_bFlyRestart, false)) {
        if (m_path.GetKeptCount() == 0 && SampleFlyPath() == 0) return SetFlying(false);
        progress = m_path.IsFinished() ? 0 : m_path.GetProgress();
    }
    if (!MoveAlongPath(progress)) return;
    SetControlValue(*m_flyPosition, static_cast<int>(m_path.GetProgress() * kFlySliderEnd));
    if (m_path.IsFinished()) SetFlying(false);
}

// SetFlying and SetSpinning switch each other off. This ends because each calls the other only
// while switching on, and only with false.
void CKest3dView::SetFlying(bool flying) {
    if (flying && m_bSpinning) SetSpinning(false);
    m_bFlying = m_bFlyRestart = flying && m_path.HasRoute();
    m_fly->setChecked(m_bFlying);
    if (flying && !m_bFlying) {
        ShowMessage(
            "To generate a fly-over, first draw a route on the 2D map view.\n"
            "Then, right-click the route to find the '3D Fly-Over' button.",
            " 3D Fly-Over Requires a Route");
    }
}

void CKest3dView::SetSpinning(bool spinning) {
    m_bSpinning = spinning;
    m_spin->setChecked(spinning);
    if (!spinning) return SetControlValue(*m_spinRate, 0);
    SetFlying(false);
    if (m_spinRate->value() == 0) SetControlValue(*m_spinRate, Prefs().SpinSpeed3d);
    SpinStep();
}

void CKest3dView::SpinStep() {
    Camera().heading = NormalizeAngle360(Camera().heading + m_spinRate->value());
}

void CKest3dView::OnTimer() {
    if (!m_engine.GetScene()) return;
    // Tick must stay first: behind either flag, the short circuit would skip it during a flight or
    // a spin. The flags are read before FlyStep can clear them, so the last step of a flight is
    // shown too.
    const bool moves = m_engine.GetScene()->Tick() || m_bFlying || m_bSpinning;
    if (m_bFlying) {
        FlyStep();
    } else if (m_bSpinning) {
        SpinStep();
    }
    if (moves) ShowCamera();
}

/// A drag suspends the flight or the spin; its end takes them up again.
void CKest3dView::OnSliderMoved(ControlId id) {
    // The button stays checked, and OnSliderReleased reads it to decide whether to resume the
    // flight.
    m_bFlying = false;
    m_bSpinning = id == kIdSpinRate && m_spinRate->value() != 0;
    if (id != kIdSpinRate) m_spin->setChecked(false);

    if (m_bSpinning) SpinStep();
    if (id == kIdTilt) Camera().pitch = m_tilt->value() * kDegreesPerTiltStep;
    if (id == kIdElevation) ApplyHeight();
    if (id == kIdFlyPosition) MoveAlongPath(m_flyPosition->value() / double{kFlySliderEnd});
}

void CKest3dView::OnSliderReleased(ControlId id) {
    if (id == kIdElevation) {
        m_fAutoTiltBase.reset();
        // The spacing of the samples depends on the height, so a new height needs a new path.
        SampleFlyPath();
    }
    if (id == kIdSpeed) {
        Prefs().FlySpeed3d = m_speed->value();
        ApplySpeed();
    }
    m_path.SetProgress(m_flyPosition->value() / double{kFlySliderEnd});

    if (m_fly->isChecked()) {
        m_bFlying = m_bFlyRestart = true;
        m_bSpinning = false;
    } else if (id == kIdSpinRate) {
        // Without the button, the slider only turns the camera while it is held.
        m_bSpinning = m_bSpinning && m_spin->isChecked();
        if (m_bSpinning) Prefs().SpinSpeed3d = m_spinRate->value();
    } else {
        // OnSliderMoved has cleared the spin and its button, so the rate left on the slider tells
        // whether to resume.
        m_bSpinning = m_spinRate->value() != 0;
    }
    m_spin->setChecked(m_bSpinning);
}

}  // namespace kest
