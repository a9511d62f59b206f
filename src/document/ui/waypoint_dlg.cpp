/*
 * Builds the waypoint editor around its own copy of the form, whose fields the controls are made
 * from. The constructor stacks the rows and links the position to the elevation; OnInitDialog then
 * fills in the present time if the form has none. UseToday serves both that case and the button,
 * and writes to the controls rather than to the form.
 */
#include "document/ui/waypoint_dlg.h"

#include <utility>

#include <QDateTime>

#include "document/ui/location_fields.h"
#include "platform/base/clock.h"

namespace kest {
namespace {

enum Id {
    kIdName = 1027,
    kIdElevation = 1028,
    kIdMessage = 1029,
    kIdToday = 1031,
    kIdMonth = 1032,
    kIdDay = 1033,
    kIdYear = 1034,
    kIdHour = 1035,
    kIdMinute = 1036,
    kIdSecond = 1037,
    kIdHourKind = 1038,
    kIdShowEditor = 1073,
    kIdElevationUnit = 1075,
};

constexpr int kMaxTextChars = 999;
// The range has to include -999, which the note beside the edit gives as Not Available.
constexpr int kLowestElevation = -12288;
constexpr int kHighestElevation = 32000;
/// Documents store a time in 32 bits.
constexpr int kFirstYear = 1970;
// Signed 32-bit seconds since 1970 run out in January 2038, so this is the last full year.
constexpr int kLastYear = 2037;
constexpr int kNoon = 12;

}  // namespace

CWaypointDlg::CWaypointDlg(const WaypointForm& form)
    : Dialog("KEST! Waypoint Editor"), m_form(form) {
    FieldRows rows{{"Name", TextEdit(kIdName, m_form.name, kMaxTextChars)}};
    std::ranges::copy(MakeLocationRows(*this, m_form.location), std::back_inserter(rows));
    rows.insert(rows.end(), {{"Elevation", MakeElevationRow()},
                             {"Date", MakeDateRow()},
                             {"Time", MakeTimeRow()},
                             {"Message", TextEdit(kIdMessage, m_form.message, kMaxTextChars)}});
    SetContent(
        Column({Fields(rows),
                CheckBox(kIdShowEditor, "Show this editor each time a new waypoint is created",
                         m_form.showEditor),
                kStretch}));
    // The height was that of the old position, so it is marked as unavailable rather than left to
    // look valid for the new one.
    OnLocationChange(*this, m_form.location, [this] {
        SetText(kIdElevation, QString::number(WaypointForm::kElevationNotAvailable));
    });
}

QLayout* CWaypointDlg::MakeElevationRow() {
    return Row({IntEdit(kIdElevation, m_form.elevation, kLowestElevation, kHighestElevation),
                WithId(kIdElevationUnit, Label(m_form.elevationInMetres ? "m" : "ft.")), Space{},
                "(Note: -999 means Not Available)", kStretch});
}

QLayout* CWaypointDlg::MakeDateRow() {
    TimeForm& time = m_form.time;
    return Row({IntEdit(kIdMonth, time.month, 1, 12), "/", IntEdit(kIdDay, time.day, 1, 31), "/",
                IntEdit(kIdYear, time.year, kFirstYear, kLastYear), Space{},
                Button(kIdToday, "Use Today's Date and Time", [this] { UseToday(); }), kStretch});
}

QLayout* CWaypointDlg::MakeTimeRow() {
    TimeForm& time = m_form.time;
    // The entries must stay in the order of HourKind, because UseToday converts between the list's
    // index and that type. The hour edit admits 0 to 23 to cover the 24-hour kind.
    return Row({IntEdit(kIdHour, time.hour, 0, 23), ":", IntEdit(kIdMinute, time.minute, 0, 59),
                ":", IntEdit(kIdSecond, time.second, 0, 59),
                DropList(kIdHourKind, {"AM", "PM", "24 hr"}, time.hourKind), kStretch});
}

void CWaypointDlg::OnInitDialog() {
    if (m_form.time.IsEmpty()) UseToday();
    FocusControl(*Control(kIdName));
}

void CWaypointDlg::UseToday() {
    // The clock is read once, so that all six entries belong to the same instant even around
    // midnight.
    const QDateTime now =
        QDateTime::fromSecsSinceEpoch(UnixTimeNow(), m_form.time.utc ? Qt::UTC : Qt::LocalTime);
    int hour = now.time().hour();
    // Asks the control, not the form, because the user may have changed the kind since the dialog
    // opened.
    if (static_cast<HourKind>(GetValue(kIdHourKind)) != HourKind::TwentyFour) {
        SetValue(kIdHourKind, static_cast<int>(hour < kNoon ? HourKind::Am : HourKind::Pm));
        // On a 12-hour clock both midnight and noon are written as 12: hour 0 becomes 12 AM, 12
        // stays 12 PM and 13 becomes 1 PM. With the 24-hour kind, 13 is left as it is.
        hour = hour % kNoon == 0 ? kNoon : hour % kNoon;
    }
    const std::pair<int, int> entries[] = {
        {kIdMonth, now.date().month()},   {kIdDay, now.date().day()},
        {kIdYear, now.date().year()},     {kIdHour, hour},
        {kIdMinute, now.time().minute()}, {kIdSecond, now.time().second()}};
    for (const auto& [id, value] : entries) SetText(id, QString::number(value));
}

}  // namespace kest
