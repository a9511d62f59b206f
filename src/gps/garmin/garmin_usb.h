#pragma once

#include <optional>
#include <vector>

#include "gps/garmin/garmin_protocol.h"

namespace kest {

class CGarminUsbChannel;

/// Garmin packets over USB, where a download arrives in one go and cannot be cancelled.
class CGarminUsb final : public CGarminProtocol {
public:
    CGarminUsb(CGarminUsbChannel& channel, CTrafficLog& log);

    bool GetCapabilities() override;
    bool PowerOff() override;

private:
    bool Send(const GarminPacket& packet) override;
    std::optional<Bytes> Receive(GarminId id) override;
    bool ReceiveRecords(int count, CGarminRecords& records) override;

    std::vector<GarminPacket> ReadSeries(int count, ScopedProgress& progress);

    CGarminUsbChannel& m_channel;
    CTrafficLog& m_log;
};

}  // namespace kest
