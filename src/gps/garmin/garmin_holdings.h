#pragma once

#include <set>

#include "gps/garmin/garmin_import.h"
#include "gps/halvoren/receiver_names.h"

namespace kest {

/// What a receiver holds that an upload could replace: its waypoints by name, and its routes by
/// number or, where route headers carry none, by name.
struct GarminHoldings {
    CReceiverNames::NameSet waypoints;
    std::set<int> routeNumbers;
    CReceiverNames::NameSet routeNames;
};

/// Takes what the receiver holds from the records of a download, and leaves the document alone.
class CGarminHoldingsReader final : public CGarminRecords {
public:
    CGarminHoldingsReader(GarminCommand command, const CGarminTypes& types,
                          GarminHoldings& holdings)
        : CGarminRecords(command), m_types(types), m_holdings(holdings) {}

    void Take(const GarminPacket& packet) override;
    /// Cut short, this would leave the receiver's data to be replaced; and the question that a key
    /// brings up is one of imports.
    bool MayCancel() const override { return false; }
    QString GetProgressText(int announced) const override;
    bool TookAll(int announced) const override { return m_taken >= announced; }

private:
    const CGarminTypes& m_types;
    GarminHoldings& m_holdings;
    int m_taken = 0;
};

}  // namespace kest
