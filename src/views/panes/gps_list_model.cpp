/*
 * Supplies the rows and cells of a waypoint table on demand. ShowRoute and ShowSorted hand a list
 * of pointers to SetRows, and from then on data() formats one cell at a time through GetText,
 * reading the preferences, the region, the export area and the anchor afresh for each cell. The
 * model does not own its waypoints: Forget marks one as deleted while its pointer stays in the
 * rows, so a row has to pass through GetWaypoint before it is dereferenced. The marks last until
 * the next refill, or until Replace puts a new waypoint at the same address.
 */
#include "views/panes/gps_list_model.h"

#include <cstdint>
#include <utility>

#include <QDateTime>
#include <QLocale>

#include "document/objects/kest_gps_leg.h"
#include "document/objects/kest_waypoint.h"
#include "document/position_text.h"
#include "geo/distance.h"
#include "geo/units.h"
#include "nui/icons.h"
#include "prefs/kest_prefs.h"
#include "views/kest_view.h"

namespace kest {
namespace {

constexpr char kNotAvailable[] = "NA";

struct ColumnLook {
    const char* heading;
    Qt::AlignmentFlag alignment;
    int width;
};
// Indexed by Column, so the entries must stand in the order of that enum. A column added there
// without an entry here would still compile, and would get a null heading and a width of 0.
constexpr ColumnLook kColumns[CGpsListModel::kColumnCount] = {
    {"Name", Qt::AlignLeft, 125},
    {"Latitude", Qt::AlignRight, 107},
    {"Longitude", Qt::AlignRight, 98},
    {"Elevation", Qt::AlignRight, 80},
    {"Local Date & Time", Qt::AlignRight, 136},
    {"In Region", Qt::AlignHCenter, 80},
    {"In Selection", Qt::AlignHCenter, 90},
    {"To Anchor", Qt::AlignRight, 83},
    {"Message", Qt::AlignLeft, 200},
};

QVariant AlignmentOf(int column) {
    return static_cast<int>(kColumns[column].alignment | Qt::AlignVCenter);
}

QString YesOrNo(bool yes) { return yes ? "Yes" : "No"; }

QString FormatElevation(const CKestWaypoint& waypoint) {
    enum { kFeet, kMeters };
    // Tested before the conversion, so the limit is compared in centimeters. A stored 12345
    // becomes 123.45 m and shows as "123 m" or "405 ft."; dividing by 100.0 keeps the fraction for
    // the rounding.
    if (waypoint.m_nElevation <= CKestWaypoint::kLowestShownElevationCm) return kNotAvailable;
    const double meters = waypoint.m_nElevation / 100.0;
    switch (Prefs().ElevationFormat) {
    case kFeet:
        return QString("%1 ft.").arg(RoundToInt(meters * kFeetPerMeter));
    case kMeters:
        return QString("%1 m").arg(RoundToInt(meters));
    default:
        return kNotAvailable;
    }
}

/// A time of 0 is a waypoint that was never stamped: its cell stays empty, as in the GPS text
/// files.
QString FormatTime(int64_t seconds) {
    if (seconds == 0) return QString();
    enum { kLocal12Hours = 1, kLocal24Hours = 2 };
    const int format = Prefs().TimeFormat;
    const bool local = format == kLocal12Hours || format == kLocal24Hours;
    // Any format but the two local ones gives UTC on a 24-hour clock. The C locale keeps AM and PM
    // the same in every system language, and AP makes hh count to 12, so 15:04:05 reads "03:04:05
    // PM".
    return QLocale::c().toString(
        QDateTime::fromSecsSinceEpoch(seconds, local ? Qt::LocalTime : Qt::UTC),
        format == kLocal12Hours ? "MM/dd/yy hh:mm:ss AP" : "MM/dd/yy HH:mm:ss");
}

// The zone shares the first column with its coordinate. A position text without a zone gets no
// leading blank.
QString FormatFirstCoordinate(CGeoPoint point) {
    const PositionText text(point);
    return text.zone.isEmpty() ? text.first : text.zone + ' ' + text.first;
}

}  // namespace

CGpsListModel::CGpsListModel(const CKestView& map) : m_map(map), m_icon(LoadIcon("tbWaypoint")) {}

void CGpsListModel::ShowRoute(std::vector<CKestWaypoint*> waypoints) {
    SetRows(std::move(waypoints), true);
}

void CGpsListModel::ShowSorted(const std::vector<CKestWaypoint*>& waypoints, Column column,
                               Qt::SortOrder order) {
    using Item = std::pair<SortKey, CKestWaypoint*>;
    // The keys are made once for each waypoint, not at each comparison, because a key may need a
    // distance or a region test.
    std::vector<Item> items;
    for (CKestWaypoint* waypoint : waypoints)
        items.emplace_back(GetSortKey(*waypoint, column), waypoint);
    std::ranges::stable_sort(items, [order](const Item& a, const Item& b) {
        // Descending order swaps the operands. Negating the comparison would call equal keys less
        // than each other, which a sort does not allow. Only the key is compared, so waypoints
        // with equal keys keep their incoming order in both directions.
        return order == Qt::AscendingOrder ? a.first < b.first : b.first < a.first;
    });

    std::vector<CKestWaypoint*> rows;
    for (const Item& item : items) rows.push_back(item.second);
    SetRows(std::move(rows), false);
}

// The reset makes an attached view drop its selection and current row, so whoever wants them back
// must note them before calling.
void CGpsListModel::SetRows(std::vector<CKestWaypoint*> rows, bool route) {
    beginResetModel();
    m_rows = std::move(rows);
    m_route = route;
    // A mark left over from the old rows could blank a new waypoint that lies at the same address.
    m_deleted.clear();
    endResetModel();
}

// The parts of the key are compared in turn. For the name column the number is 0 and the text
// empty on all rows, so the name alone decides; for the message column the number is 0 and the
// comment decides before the name.
CGpsListModel::SortKey CGpsListModel::GetSortKey(const CKestWaypoint& waypoint,
                                                 Column column) const {
    const CGeoPoint point = waypoint.GetPosition();
    const auto number = [&]() -> double {
        switch (column) {
        case kFirstCoordinate:
            // With UTM shown, the first column holds the easting and the second the northing, so
            // longitude and latitude trade places. The sort goes by degrees, not by the text in
            // the cells.
            return IsUtmDisplayed() ? -point.GetLongitude() : point.GetLatitude();
        case kSecondCoordinate:
            return IsUtmDisplayed() ? point.GetLatitude() : -point.GetLongitude();
        case kElevation:
            return waypoint.m_nElevation;
        case kTimeOrLeg:
            return static_cast<double>(waypoint.m_tTime);
        case kInRegion:
            // Negated, so that ascending order starts with "Yes": a waypoint inside gives 0, one
            // outside gives 1. The selection column works the same way.
            return !waypoint.IsInCurrentRegion();
        case kInSelection:
            // Without an export area all rows get the same key and fall back to the order of
            // names; so do the distances when no anchor is set.
            return !IsInSelection(waypoint).value_or(false);
        case kToAnchor:
            return GetFeetToAnchor(waypoint).value_or(0);
        default:
            return 0;
        }
    };
    return {number(), column == kMessage ? waypoint.m_strComment : QString(), waypoint.GetName()};
}

CKestWaypoint* CGpsListModel::GetWaypoint(int row) const {
    // The bounds are tested before the row is read, so callers may pass -1, the row of an invalid
    // index, or the row before the first.
    if (row < 0 || row >= rowCount() || m_deleted.contains(m_rows[row])) return nullptr;
    return m_rows[row];
}

// Compares addresses and reads nothing from the waypoint, so it also finds the row of one that is
// marked as deleted.
int CGpsListModel::FindRow(const CKestObject* waypoint) const {
    const auto found = std::ranges::find(m_rows, waypoint);
    return found == m_rows.end() ? -1 : static_cast<int>(found - m_rows.begin());
}

void CGpsListModel::Replace(const CKestWaypoint& old, CKestWaypoint& replacement) {
    // Changes each row that holds the old address, since a route may pass one waypoint several
    // times.
    std::ranges::replace(m_rows, &old, &replacement);
    m_deleted.erase(&replacement);  // It may lie where a deleted one lay.
}

int CGpsListModel::GetUsualWidth(int column) { return kColumns[column].width; }

int CGpsListModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is itself a row, and rows have no children; a tree view would otherwise find
    // the whole table again under each of them.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int CGpsListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant CGpsListModel::data(const QModelIndex& index, int role) const {
    // Covers an invalid index as well as a deleted waypoint, and leaves such a row blank in every
    // role. GetText relies on this test, as it dereferences the row directly.
    if (!GetWaypoint(index.row())) return {};
    const auto column = static_cast<Column>(index.column());
    if (role == Qt::DisplayRole) return GetText(index.row(), column);
    if (role == Qt::TextAlignmentRole) return AlignmentOf(column);
    if (role == Qt::DecorationRole && column == kName) return m_icon;
    if (role == Qt::ToolTipRole && (column == kName || column == kMessage)) {
        // These two can be too long for their cells. A tip would interpret markup in them.
        const QString text = GetText(index.row(), column);
        // Escaping makes a name such as "<b>" appear as typed, and the enclosing tag makes the tip
        // rich text, which wraps long lines. An empty text gives no tip.
        if (!text.isEmpty()) return QString("<qt>" + text.toHtmlEscaped() + "</qt>");
    }
    return {};
}

QVariant CGpsListModel::headerData(int column, Qt::Orientation, int role) const {
    if (column < 0 || column >= kColumnCount) return {};
    if (role == Qt::TextAlignmentRole) return AlignmentOf(column);
    if (role != Qt::DisplayRole) return {};
    // These headings depend on the UTM display and on whether a route is shown, so they are
    // settled before the fixed ones.
    if (column == kFirstCoordinate && IsUtmDisplayed()) return "Zone & Easting";
    if (column == kSecondCoordinate && IsUtmDisplayed()) return "Northing";
    if (column == kTimeOrLeg && m_route) return "From Previous Waypt.";
    return kColumns[column].heading;
}

// The row must exist and its waypoint must be alive; data() checks both.
QString CGpsListModel::GetText(int row, Column column) const {
    CKestWaypoint& waypoint = *m_rows[row];
    switch (column) {
    case kName:
        return waypoint.GetName();
    case kFirstCoordinate:
        return FormatFirstCoordinate(waypoint.GetPosition());
    case kSecondCoordinate:
        return PositionText(waypoint.GetPosition()).second;
    case kElevation:
        return FormatElevation(waypoint);
    case kTimeOrLeg:
        if (!m_route) return FormatTime(waypoint.m_tTime);
        // The leg starts at the waypoint one row up. For the first row, or after a deleted
        // waypoint, GetWaypoint gives null in place of a stale pointer.
        return CKestGpsLeg(GetWaypoint(row - 1), &waypoint).GetDistanceBearingText(true);
    case kInRegion:
        return YesOrNo(waypoint.IsInCurrentRegion());
    case kInSelection: {
        const std::optional<bool> inside = IsInSelection(waypoint);
        // Without an export area the answer is "NA", which differs from "No", although both sort
        // alike.
        return inside ? YesOrNo(*inside) : kNotAvailable;
    }
    case kToAnchor: {
        const std::optional<uint32_t> feet = GetFeetToAnchor(waypoint);
        return feet ? FormatUserDistance(*feet, UnitSuffix::kShort) : kNotAvailable;
    }
    default:
        return waypoint.m_strComment;
    }
}

std::optional<bool> CGpsListModel::IsInSelection(const CKestWaypoint& waypoint) const {
    const std::optional<ExportArea> area = m_map.GetExportArea();
    if (!area) return std::nullopt;
    return area->rect.ContainsPoint(waypoint.GetPosition());
}

std::optional<uint32_t> CGpsListModel::GetFeetToAnchor(const CKestWaypoint& waypoint) const {
    if (!m_map.GetToolState().m_ptAnchor) return std::nullopt;
    return GetDistanceFeet(*m_map.GetToolState().m_ptAnchor, waypoint.GetPosition());
}

}  // namespace kest
