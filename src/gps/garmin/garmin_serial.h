#pragma once

#include <optional>

#include "gps/garmin/garmin_protocol.h"

namespace kest {

class CSerialChannel;

/// Garmin packets over a serial port, where each record is acknowledged or asked for again.
class CGarminSerial final : public CGarminProtocol {
public:
    explicit CGarminSerial(CSerialChannel& channel);

    bool GetCapabilities() override;
    bool PowerOff() override;

private:
    bool Send(const GarminPacket& packet) override;
    std::optional<Bytes> Receive(GarminId id) override;
    bool ReceiveRecords(int count, CGarminRecords& records) override;

    /// Does not wait for an acknowledgement.
    bool Post(const GarminPacket& packet);
    std::optional<GarminPacket> ReadVerified();
    std::optional<GarminPacket> FetchRecord(const CGarminRecords& records);

    CSerialChannel& m_channel;
};

}  // namespace kest
