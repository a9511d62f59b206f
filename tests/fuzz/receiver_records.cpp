// A record that a Garmin or Eagle receiver sent, read as each kind that the receivers' protocols
// name, and the packet checks that come before.

#include "gps/eagle/eagle_records.h"
#include "gps/garmin/garmin_records.h"
#include "gps/garmin/garmin_types.h"
#include "gps/link/framing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const kest::ByteSpan record{data, size};
    kest::VerifyPacket(record);
    kest::VerifyEaglePacket(record);
    for (const int type : {100, 105, 106, 108, 109, 110}) kest::ReadGarminWaypoint(record, type);
    for (const int type : {300, 301, 302, 304}) kest::ReadGarminTrackPoint(record, type);
    for (const int type : {200, 201, 202}) kest::ReadGarminRouteName(record, type);
    kest::ReadGarminTime(record);
    kest::ReadGarminPosition(record);
    for (const bool withA302 : {false, true})
        kest::CGarminTypes().ReadProtocols(record, withA302, nullptr);

    kest::ReadEagleUnitInfo(record);
    kest::ReadEagleWaypoint(record);
    kest::ReadEagleRoute(record);
    kest::ReadEagleTrackHeader(record);
    kest::ReadEagleTrackSteps(record);
    return 0;
}
