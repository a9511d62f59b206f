#pragma once

#include "platform/ui/form.h"
#include "prefs/prefs_record.h"

namespace kest {

class CPrefPageGPSConnection;

/// The preference page "GPS::Receiver Type". It starts from the preferences in force.
class CPrefPageGPSReceiver final : public FormPage {
public:
    enum Id {
        kIdMake = 1023,
        kIdModel = 1034,
        kIdAcceptedChars = 1025,
        kIdMaxWaypoints = 1026,
        kIdMaxWaypointChars = 1027,
        kIdMaxMessageChars = 1028,
        kIdMaxRoutes = 1029,
        kIdMaxRouteChars = 1030,
        kIdMaxRouteWaypoints = 1031,
        kIdMaxTrackPoints = 1032,
    };

    /// `connectionPage`, if given, hears of each receiver chosen, and must live as long as this.
    explicit CPrefPageGPSReceiver(CPrefPageGPSConnection* connectionPage = nullptr);

    /// Stores the page's values, as of the last UpdateFields, in the preferences.
    void WriteBack() const;

private:
    QLayout* MakeLimits();
    void FillModelList();
    void OnMakeChosen();
    void OnModelChosen();
    void AnnounceReceiver();

    CPrefPageGPSConnection* m_connectionPage;
    GpsSettingsPrefs m_settings;
    QStringList m_modelRecords;
    QComboBox* m_models = WithId(kIdModel, new QComboBox);
};

}  // namespace kest
