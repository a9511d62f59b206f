/*
 * Builds the common part of a dialog in which the user enters a position and sees its direction
 * and distance from the view's anchor point. SetPositionRows adds the shared rows to the given
 * ones and ties changes in the position controls to UpdateFromLine. That passes the anchor to
 * DescribeWayFrom, which reads the position and makes the text. A click on the line flips the kind
 * of north and refreshes it the same way. SetPositionRows must run before OnInitDialog, which
 * focuses the control it has stored.
 */
#include "shell/dialogs/coordinate_locator_base.h"

#include <QEvent>

#include "document/position_text.h"
#include "geo/distance.h"
#include "nui/icons.h"
#include "prefs/kest_prefs.h"
#include "shell/dialogs/level_choices.h"
#include "views/kest_view.h"

namespace kest {
namespace {

// Has to stay below UINT32_MAX, which DescribeWayFrom uses for a position that is not valid.
constexpr uint32_t kMaxDistanceFeet = 200'000'000;
constexpr int kIconSize = 20;
constexpr int kLineLength = 52;

}  // namespace

// Levels count from 1 and list entries from 0, so level 3 selects entry 2.
CCoordinateLocatorBase::CCoordinateLocatorBase(CKestView& view)
    : Dialog("Coordinate Locator", &view),
      m_view(view),
      m_levelIndex(view.GetLevel() - 1),
      m_bearingFlags(Prefs().AzimuthDisplay),
      m_strDatum(GetDisplayDatum() == Datum::kNad83
                     ? "NAD83 / WGS84; switch to NAD27 via 'Preferences' menu"
                     : "NAD27; switch to NAD83 / WGS84 via 'Preferences' menu") {}

// `controls` must hold at least one id, since its first one gets the focus when the dialog opens.
// The given rows come first, with level, From and datum below them.
void CCoordinateLocatorBase::SetPositionRows(Rows rows, const std::vector<int>& controls) {
    auto* compass = new QLabel;
    compass->setPixmap(LoadIcon("tbCompass").pixmap(kIconSize));
    QLineEdit* fromLine = ReadOnlyEdit(kIdFromLine, m_strFrom);
    SetWidthInDigits(*fromLine, kLineLength);
    fromLine->setFocusPolicy(Qt::NoFocus);
    fromLine->setCursor(Qt::PointingHandCursor);
    // A line edit has no signal for a click, so the dialog watches the events of this one in
    // eventFilter.
    fromLine->installEventFilter(this);

    rows.emplace_back(
        "&Map Level",
        Row({DropList(kIdLevel, ListLevelChoices(m_view.GetDocument()), m_levelIndex), kStretch}));
    rows.emplace_back("From", Row({compass, fromLine}));
    rows.emplace_back("Datum", ReadOnlyEdit(kIdDatum, m_strDatum));
    SetContent(Fields(rows));
    SetText(kIdOk, "Go");
    OnChange(controls, [this] { UpdateFromLine(); });
    m_firstControl = controls.front();
}

void CCoordinateLocatorBase::OnInitDialog() {
    FocusControl(*Control(m_firstControl));
    UpdateFromLine();
}

// Both limits are allowed. With 0 to 90, "90" gives 90, while "90.5", "12abc" and an empty field
// give nothing.
std::optional<double> CCoordinateLocatorBase::GetNumber(int id, double min, double max) const {
    bool isNumber = false;
    const double value = GetText(id).toDouble(&isNumber);
    return isNumber && value >= min && value <= max ? std::optional(value) : std::nullopt;
}

/// A click on the From line switches between true and magnetic north.
bool CCoordinateLocatorBase::eventFilter(QObject* watched, QEvent* event) {
    // Qt reports the second press of a quick pair as a double click. Without that case, two fast
    // clicks would switch only once.
    const bool pressed =
        event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (!pressed || watched != Control(kIdFromLine)) return Dialog::eventFilter(watched, event);
    // Flips this one bit and keeps the other bearing flags.
    m_bearingFlags ^= kBearingTrue;
    Control(kIdOk)->setFocus();
    UpdateFromLine();
    // Stops the event here, so that the line edit does not also react by placing a cursor or
    // selecting text.
    return true;
}

void CCoordinateLocatorBase::UpdateFromLine() {
    // Without an anchor the line keeps the text it has.
    if (m_view.GetToolState().m_ptAnchor)
        SetText(kIdFromLine, DescribeWayFrom(*m_view.GetToolState().m_ptAnchor));
}

QString CCoordinateLocatorBase::DescribeWayFrom(CGeoPoint anchor) const {
    const std::optional<CGeoPoint> position = GetPosition();
    double azimuth = 0;
    // A missing position becomes the largest value and so takes the "Out of range" exit below,
    // before the unset azimuth could be shown.
    const uint32_t feet = position ? GetDistanceFeet(anchor, *position, &azimuth) : UINT32_MAX;
    if (feet > kMaxDistanceFeet) return "Out of range";
    // The hint names the north that a click would switch to, not the one in use.
    return "Dir: " + FormatBearing(azimuth, m_bearingFlags, anchor) + ", " +
           FormatUserDistance(feet, UnitSuffix::kLong) +
           (m_bearingFlags & kBearingTrue ? "; click here for Magnetic North"
                                          : "; click here for True North");
}

}  // namespace kest
