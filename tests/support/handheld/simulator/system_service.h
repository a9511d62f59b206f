#pragma once

#include "support/handheld/simulator/service.h"

namespace kest::test::handheld {

/// The calls about the device itself: a handheld with a screen of 240 x 320 and a clock to set.
class SystemService {
public:
    /// False when the call is not one of these.
    bool Serve(uint8_t call, ByteReader& in, ByteWriter& out);

private:
    static constexpr size_t kTimeZoneSize = 172;

    void CreateProcess(ByteReader& in, ByteWriter& out);
    void GetDesktopDeviceCaps(ByteReader& in, ByteWriter& out);
    void GetSystemInfo(ByteReader& in, ByteWriter& out);
    void GetSystemMetrics(ByteReader& in, ByteWriter& out);
    void GetSystemPowerStatus(ByteReader& in, ByteWriter& out);
    void GetVersion(ByteReader& in, ByteWriter& out);
    void GlobalMemoryStatus(ByteReader& in, ByteWriter& out);
    void GetTime(ByteReader& in, ByteWriter& out);
    void GetTimeZone(ByteReader& in, ByteWriter& out);
    void SetTime(ByteReader& in, ByteWriter& out);
    void SetTimeZone(ByteReader& in, ByteWriter& out);
    void Invoke(ByteReader& in, ByteWriter& out);

    uint32_t m_processes = 0;
    uint64_t m_clockOffset = 0;
    Bytes m_timeZone = Bytes(kTimeZoneSize);
};

}  // namespace kest::test::handheld
