/*
 * Edits a private copy of the GPS settings, which WriteBack stores. Choosing a make refills the
 * model list, and choosing a model applies its record to the limits; the connection page, if there
 * is one, is told of the receiver. Model rows and m_modelRecords run in parallel, so a row index
 * is also the record index and the stored Model, with -1 for no listed model.
 */
#include "transfer/ui/pref_page_gps_receiver.h"

#include <cstdint>
#include <optional>

#include "prefs/kest_prefs.h"
#include "transfer/receiver/receiver_models.h"
#include "transfer/ui/pref_page_gps_connection.h"

namespace kest {
namespace {

constexpr char kNoneOfTheAbove[] = "(None of the Above)";
constexpr int kMaxAcceptedChars = 256;
constexpr int kLimitDigits = 6;

}  // namespace

CPrefPageGPSReceiver::CPrefPageGPSReceiver(CPrefPageGPSConnection* connectionPage)
    : m_connectionPage(connectionPage), m_settings(Prefs().GPSSettings) {
    auto* makes = WithId(kIdMake, new QComboBox);
    makes->addItems({"Eagle / Lowrance", "Garmin", "Halvoren", "Suunto", "NMEA ($GPGGA)",
                     "NMEA ($GPGLL)", kNoneOfTheAbove});
    SetContent(Column(
        {Fields({{"&Make:", makes}, {"M&odel:", m_models}}),
         Group("Limits of the Receiver",
               Column({Row({MakeLimits(), kStretch}), "C&haracters for naming waypoints",
                       TextEdit(kIdAcceptedChars, m_settings.AcceptedChars, kMaxAcceptedChars)})),
         kStretch}));
    OnChange({kIdMake}, [this] { OnMakeChosen(); });
    OnChange({kIdModel}, [this] { OnModelChosen(); });

    SetText(kIdMake, m_settings.Receiver);
    // The list has to be filled before the stored model can be checked against its size and
    // selected.
    FillModelList();
    // A stored index of -1, or one beyond the list, falls to the last row, which is the "none"
    // entry or the lone placeholder.
    const bool listed = m_settings.Model >= 0 && m_settings.Model < m_models->count();
    SetValue(kIdModel, listed ? m_settings.Model : m_models->count() - 1);
    UpdateControls();
}

// Binds the limits to m_settings directly, except waypoints per route, which is converted: a
// MaxLegs of 29 shows as 30, and an entry of 30 stores 29.
QLayout* CPrefPageGPSReceiver::MakeLimits() {
    const auto limit = [this](int id, const IntField& field, int min, int max) {
        QLineEdit* edit = IntEdit(id, field, min, max);
        SetWidthInDigits(*edit, kLimitDigits);
        return edit;
    };
    // A route has one waypoint more than it has legs.
    const IntField routeWaypoints(
        [this] { return int64_t{m_settings.MaxLegs} + 1; },
        [this](int64_t count) { m_settings.MaxLegs = static_cast<int>(count - 1); });

    return Fields(
        {{"Max. # &Waypoints", limit(kIdMaxWaypoints, m_settings.MaxWaypoints, 3, 99999)},
         {"Max. # &Routes", limit(kIdMaxRoutes, m_settings.MaxRoutes, 0, 9999)},
         {"Max. # &Track Points", limit(kIdMaxTrackPoints, m_settings.MaxTrackPoints, 0, 99999)},
         {"Max. # Waypoints &per Route", limit(kIdMaxRouteWaypoints, routeWaypoints, 3, 9999)},
         {"Max. Size of Waypoint &Name",
          limit(kIdMaxWaypointChars, m_settings.MaxWaypointChars, 3, 999)},
         {"Max. Size of Waypoint M&essage",
          limit(kIdMaxMessageChars, m_settings.MaxMsgChars, 0, 999)},
         {"Max. &Size of Route Name", limit(kIdMaxRouteChars, m_settings.MaxRouteChars, 1, 999)}});
}

void CPrefPageGPSReceiver::FillModelList() {
    // Clearing and filling the list moves its current index, which would run OnModelChosen while
    // rows and records do not yet match.
    const QSignalBlocker quiet(m_models);
    m_models->clear();
    m_modelRecords.clear();
    // Both placeholders leave m_modelRecords empty, so OnModelChosen takes row 0 for no model.
    if (!HasModelTable(m_settings.Receiver)) return m_models->addItem("(Not Applicable)");
    const auto records = ReadModelTable(m_settings.Receiver);
    if (!records) return m_models->addItem("(No List Available)");
    m_modelRecords = *records;
    for (const QString& record : m_modelRecords) m_models->addItem(ModelNameOf(record));
    m_models->addItem(kNoneOfTheAbove);
}

void CPrefPageGPSReceiver::OnMakeChosen() {
    // If the page's fields cannot be taken over, the make does not change and its list goes back
    // to the one in force.
    if (!UpdateFields()) return SetText(kIdMake, m_settings.Receiver);
    m_settings.Receiver = GetText(kIdMake);
    FillModelList();
    OnModelChosen();
    // Needed because OnModelChosen returns early, without announcing, when no listed model is
    // selected.
    AnnounceReceiver();
}

void CPrefPageGPSReceiver::OnModelChosen() {
    const int index = m_models->currentIndex();
    // With 12 records, rows 0 to 11 are models, and the extra row 12 becomes -1, which leaves the
    // limits as they stand.
    m_settings.Model = index < m_modelRecords.size() ? index : -1;
    if (m_settings.Model < 0) return;
    const std::optional<int> baudRate = ApplyModelRecord(m_modelRecords[index], m_settings);
    if (m_connectionPage && baudRate) m_connectionPage->SetBaudRate(*baudRate);
    AnnounceReceiver();
    UpdateControls();
}

void CPrefPageGPSReceiver::AnnounceReceiver() {
    const bool zephra = m_settings.Receiver.contains("Halvoren") && m_settings.Model == 0;
    if (m_connectionPage)
        m_connectionPage->SetReceiver(zephra ? kZephraReceiverText : m_settings.Receiver);
}

void CPrefPageGPSReceiver::WriteBack() const {
    GpsSettingsPrefs& stored = Prefs().GPSSettings;
    // These three are the connection page's.
    const auto connection = std::tuple(stored.Port, stored.BaudRate, stored.UseUSB);
    // m_settings still holds the connection values from when the page was made. Without the copy
    // taken above, this assignment would undo what the connection page has stored.
    stored = m_settings;
    std::tie(stored.Port, stored.BaudRate, stored.UseUSB) = connection;
}

}  // namespace kest
