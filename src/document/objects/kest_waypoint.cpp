/*
 * Keeps a named point with its elevation, time and comment, stores it in two record layouts, and
 * draws it as a symbol with a label beside it. The constructor, Edit and both readers finish with
 * RecalcBounds, because the display bounds depend on the position and the symbol. The label of a
 * waypoint that nothing singles out is cached: GetUnshapedLabel compares the key of the last
 * shaping with the current one, TakeLabel stores a new shape, and Draw goes through both itself if
 * no view did so beforehand.
 */
#include "document/objects/kest_waypoint.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "document/document_dialogs.h"
#include "document/format/kest_archive.h"
#include "document/format/legacy_archive.h"
#include "document/kest_doc.h"
#include "document/objects/painter_state.h"
#include "document/objects/pixel_picture.h"
#include "document/position_text.h"
#include "document/waypoint_form.h"
#include "platform/services/prompts.h"
#include "prefs/kest_prefs.h"

namespace kest {
namespace {

constexpr double kCentimetresPerMetre = 100;
/// Anything lower is one of the two ways of storing "no elevation".
constexpr int32_t kLowestElevationCm = -196595;

constexpr int kIconReach = 5;
constexpr int kLabelRoomAbove = 8;
constexpr int kLabelRoomRight = 320;

/// What a waypoint without a style looks like: a small blue diamond with a white rim.
void DrawStandardIcon(QPainter& painter) {
    // One picture serves all waypoints without a style, so nothing drawn into it may depend on a
    // particular waypoint.
    static CPixelPicture pixels;
    constexpr QRect kBounds(-6, -6, 13, 13);
    pixels.Draw(painter, {}, kBounds, [](QPainter& target) {
        const QPointF corners[] = {{0.5, -4.5}, {5.5, 0.5}, {0.5, 5.5}, {-4.5, 0.5}};
        target.setRenderHint(QPainter::Antialiasing);
        target.setPen(Qt::white);
        target.setBrush(Qt::blue);
        target.drawPolygon(corners, std::size(corners));
    });
}

/// `spaceLeft` and `spaceRight` are the pixels free beside the symbol.
QRect PlaceLabel(QSize size, int spaceLeft, int spaceRight) {
    const QRect label({7, -size.height() / 2 - 4}, size);
    const int needed = size.width() + 15;
    // The label moves left only if it does not fit on the right and does fit on the left. With a
    // width of 100, 115 pixels are needed; with 90 free on the right and 400 on the left, the left
    // edge goes from 7 to -115, exactly the needed distance. When neither side has room it stays
    // on the right.
    return needed > spaceRight && needed < spaceLeft ? label.translated(-size.width() - 22, 0)
                                                     : label;
}

WaypointForm MakeForm(const CKestWaypoint& waypoint) {
    WaypointForm form{.name = waypoint.GetName(),
                      .location = LocationForm::FromPoint(waypoint.GetPosition()),
                      .elevationInMetres = Prefs().ElevationFormat == 1,
                      .time = TimeForm::FromTime(waypoint.m_tTime),
                      .message = waypoint.m_strComment,
                      .showEditor = Prefs().ShowWaypointEditor != 0};
    // Without an elevation the form keeps its default, so that neither stored value for "no
    // elevation" is converted and shown as a height.
    if (waypoint.HasElevation()) {
        form.elevation = form.elevationInMetres
                             ? RoundToInt(waypoint.m_nElevation / kCentimetresPerMetre)
                             : waypoint.GetElevationFeet();
    }
    return form;
}

int32_t ElevationOf(const WaypointForm& form) {
    // Tested before the conversion, which would turn the form's marker into an ordinary number.
    // Otherwise 12 m gives 1200 and 100 ft gives 3048.
    if (form.elevation == WaypointForm::kElevationNotAvailable)
        return CKestWaypoint::kNoElevationCm;
    return form.elevationInMetres ? RoundToInt(form.elevation * kCentimetresPerMetre)
                                  : CKestWaypoint::FeetToCentimetres(form.elevation);
}

}  // namespace

int32_t CKestWaypoint::FeetToCentimetres(double feet) {
    return RoundToInt(feet * kCentimetresPerMetre / kFeetPerMeter);
}

CKestWaypoint::CKestWaypoint(const QString& name, CGeoPoint position, double elevationFeet,
                             int64_t time, const QString& comment)
    : CKestObject(KestObjectType::Waypoint),
      m_nElevation(FeetToCentimetres(elevationFeet)),
      m_tTime(time),
      m_strComment(comment),
      m_strName(name) {
    SetPosition(position);
    RecalcBounds();
}

void CKestWaypoint::SetName(const QString& name) {
    // The list finds waypoints by name, so this one leaves the index under its old name and enters
    // it again under the new one. The local pointer keeps the list at hand whatever Retire does to
    // m_list.
    CWaypointList* list = m_list;
    if (list) list->Retire(*this);
    m_strName = name;
    if (list) list->Reenter(*this);
}

bool CKestWaypoint::HasElevation() const { return m_nElevation >= kLowestElevationCm; }

int CKestWaypoint::GetElevationFeet() const {
    return HasElevation() ? RoundToInt(m_nElevation * kFeetPerMeter / kCentimetresPerMetre)
                          : kNoElevation;
}

bool CKestWaypoint::IsInCurrentRegion() const {
    const CKestDoc* document = GetActiveDocument();
    return document && document->GetAppHost().GetRegionBounds().ContainsPoint(GetPosition());
}

void CKestWaypoint::RecalcBounds() {
    SetPixelReach(kIconReach);
    if (m_pSymbolStyle) m_rcPixelExtent = m_pSymbolStyle->GetSymbolRect();
    // Comes after the style's rectangle, which replaces the whole extent and would wipe out the
    // room for the label.
    m_rcPixelExtent.top -= kLabelRoomAbove;
    m_rcPixelExtent.right += kLabelRoomRight;
    UpdateDisplayBounds();
}

void CKestWaypoint::CalcDisplayBounds(int unitsPerPixelY, int unitsPerPixelX, double zoom) {
    // The cap keeps the bounds from growing: a zoom of 2 is passed on as 1, while 0.5 stays 0.5.
    CKestObject::CalcDisplayBounds(unitsPerPixelY, unitsPerPixelX, std::min(zoom, 1.0));
}

bool CKestWaypoint::HitTest(CGeoPoint point) const {
    const CViewGeometry* view = GetMapGeometry();
    if (!view || !CKestObject::HitTest(point)) return false;
    // Rounded up, so that the target does not vanish on a reduced map: a magnification of 0.5
    // gives a reach of 3 pixels, not 2.
    const int reach = CeilToInt(view->GetMagnification() * kIconReach);
    const PixelRect symbol =
        m_pSymbolStyle ? m_pSymbolStyle->GetSymbolRect() : PixelRect().Inflated(reach, reach);
    // The bounds tested above include the label's room, so the point must also lie in the symbol,
    // measured in client pixels from the waypoint.
    return symbol.Contains(view->GeoToClient(point) - view->GeoToClient(GetPosition()));
}

// Joins the parts with commas: "Camp" with the comment "water" gives "Camp, water, " and then the
// coordinates. At a leg's end the distance and bearing take the place of the coordinates, provided
// that the view has a hot leg.
QString CKestWaypoint::GetLabelText(bool withComment, bool legEnd) const {
    const bool showName = withComment || legEnd || Prefs().ShowWaypointNames;
    const bool showCoords = withComment || legEnd || Prefs().ShowWaypointCoords;
    QString label = showName ? m_strName : QString();
    if (withComment && !m_strComment.isEmpty()) label += ", " + m_strComment.trimmed();
    if (!showCoords) return label;

    if (showName) label += ", ";
    const CKestGpsLeg* leg = legEnd && GetMapViewHost() ? GetMapViewHost()->GetHotLeg() : nullptr;
    return label + (leg ? leg->GetDistanceBearingText(false) : FormatPosition(GetPosition()));
}

void CKestWaypoint::Draw(QPainter& painter, int x, int y, bool withComment, bool legEnd,
                         int clientRight) const {
    const PainterAt at(painter, {x, y});
    if (m_pSymbolStyle) {
        m_pSymbolStyle->Draw(painter, 0, 0);
    } else {
        DrawStandardIcon(painter);
    }

    const bool singledOut = withComment || legEnd;
    if (singledOut) {
        // Clearing the key makes the next ordinary draw shape its label again; otherwise the boxed
        // text set here would stay in m_label and pass for the cached one.
        m_labelKey = {};
        m_label.SetText(GetLabelText(withComment, legEnd), true);
    } else if (const std::optional<LabelRequest> request = GetUnshapedLabel()) {
        TakeLabel(CWaypointLabel::Shape(request->text, request->boxed));
    }
    if (m_label.GetSize().isEmpty()) return;
    // An ordinary label gets unlimited room on the right, so it never switches sides; only a
    // singled-out one is held against the view's edge.
    const QRect place = PlaceLabel(m_label.GetSize(), x, singledOut ? clientRight - x : INT_MAX);
    m_label.Draw(painter, place.topLeft());
}

CKestWaypoint::LabelKey CKestWaypoint::CurrentLabelKey() const {
    // Holds whatever the ordinary label's text and look depend on. A preference that newly affects
    // them has to be added here, or old labels stay on the map after it changes.
    const CKestPrefs& prefs = Prefs();
    return {m_strName,
            GetPosition(),
            prefs.ShowWaypointNames,
            prefs.ShowWaypointCoords,
            prefs.ShowWaypointBackdrops,
            prefs.CoordDisplay,
            prefs.DatumDisplay};
}

std::optional<CKestWaypoint::LabelRequest> CKestWaypoint::GetUnshapedLabel() const {
    const LabelKey key = CurrentLabelKey();
    if (key == m_labelKey) return std::nullopt;
    return LabelRequest{GetLabelText(false, false), key.backdrops != 0};
}

void CKestWaypoint::TakeLabel(CWaypointLabel::Shaped shaped) const {
    // The key is worked out now and not at the request, so the name, position and preferences must
    // still be those from which the label was shaped.
    m_labelKey = CurrentLabelKey();
    m_label.Take(std::move(shaped));
}

void CKestWaypoint::ShowOnMap() const {
    if (!IsInCurrentRegion()) {
        ShowWarning(
            "Can't view waypoint location because it is not within the current region's boundary!");
    } else if (GetMapViewHost()) {
        GetMapViewHost()->ShowPoint(GetPosition());
    }
}

bool CKestWaypoint::Edit(bool goTo) {
    if (goTo) ShowOnMap();
    const WaypointForm shown = MakeForm(*this);
    WaypointForm form = shown;
    if (!GetDocumentDialogs().EditWaypoint(form)) return false;
    // Kept as soon as the editor is accepted, even if the name is then refused.
    Prefs().ShowWaypointEditor = form.showEditor;

    CKestDoc& document = *GetActiveDocument();
    if (form.name != m_strName) {
        const QString name =
            document.ValidateWaypointName(form.name, document.MakeUniqueWaypointName(), this);
        // An empty result abandons the edit. It comes before the first change to the waypoint, so
        // no half of the form is applied.
        if (name.isEmpty()) return false;
        SetName(name);
    }
    // The editor rounds what it shows, so fields left alone must not come back.
    if (form.location != shown.location) SetPosition(form.location.ToPoint());
    // For instance, 1234 cm is shown as 12 m, and storing that again would make it 1200.
    if (form.elevation != shown.elevation) m_nElevation = ElevationOf(form);
    m_tTime = form.time.ToTime();
    m_strComment = form.message;

    RecalcBounds();
    document.OnObjectsChanged(this, false);
    RepaintMapView();
    return true;
}

// The order and widths must match ReadKso, where one ReadNames stands in the place of the two
// strings written first. The time is held in 64 bits but stored in 32.
void CKestWaypoint::WriteKso(CKestArchive& archive) const {
    archive.WriteString(m_strName);
    archive.WriteString({});
    archive.WritePoint(GetPosition());
    archive.Write(m_nElevation);
    archive.WriteString(m_strComment);
    archive.Write(static_cast<int32_t>(m_tTime));
}

void CKestWaypoint::ReadKso(CKestArchive& archive) {
    SetName(archive.ReadNames());
    SetPosition(archive.ReadPoint());
    m_nElevation = archive.Read<int32_t>();
    m_strComment = archive.ReadString();
    m_tTime = archive.Read<int32_t>();
    RecalcBounds();
}

void CKestWaypoint::Serialize(CLegacyArchive& archive) {
    SetName(archive.ReadString());
    SetPosition(archive.ReadPosition());
    const int feet = archive.Read<int16_t>();
    // The marker is compared while still in feet; once converted it would be a different number
    // from kNoElevationCm.
    m_nElevation = feet == kNoElevation ? kNoElevationCm : FeetToCentimetres(feet);
    m_tTime = archive.ReadTime();
    m_strComment = archive.ReadString();
    RecalcBounds();
}

}  // namespace kest
