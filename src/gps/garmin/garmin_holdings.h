#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "gps/garmin/garmin_import.h"
#include "gps/plan/receiver_names.h"

namespace kest {

/// A route that a receiver holds: its number where its header carries one, its name, and the
/// names of its points, with their places in the program's datum.
struct HeldRoute {
    std::optional<int> number;
    std::string name;
    std::vector<std::string> points;
    std::vector<CGeoPoint> places;
};

/// What a receiver holds that an upload could replace: its waypoints by name, and its routes by
/// number or, where route headers carry none, by name.
struct GarminHoldings {
    CReceiverNames::Holdings waypoints;
    std::set<int> routeNumbers;
    CReceiverNames::NameSet routeNames;
    std::vector<HeldRoute> routes;
};

/// Takes what the receiver holds from the records of a download, and leaves the document alone.
/// `nad83` is the link's datum.
class CGarminHoldingsReader final : public CGarminRecords {
public:
    CGarminHoldingsReader(GarminCommand command, const CGarminTypes& types, bool nad83,
                          GarminHoldings& holdings)
        : CGarminRecords(command), m_types(types), m_nad83(nad83), m_holdings(holdings) {}

    void Take(const GarminPacket& packet) override;
    /// Cut short, this would leave the receiver's data to be replaced; and the question that a key
    /// brings up is one of imports.
    bool MayCancel() const override { return false; }
    QString GetProgressText(int announced) const override;
    bool TookAll(int announced) const override { return m_taken >= announced; }

private:
    const CGarminTypes& m_types;
    const bool m_nad83;
    GarminHoldings& m_holdings;
    int m_taken = 0;
};

}  // namespace kest
