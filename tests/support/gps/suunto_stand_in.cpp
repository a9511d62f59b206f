/*
 * Exports the C calls of a receiver library and answers them from one SuuntoDevice kept in the
 * process. Tests change that device through SimulatedSuunto; the calls turn its data into byte
 * records for the caller's buffers, and PutRoute and DeleteRoute change it. Route numbers start at
 * 1, which stands for the waypoints, so a stored route n is at n - 2, while track n is at n - 1. A
 * call named in `failing` reports a failure.
 */
#include "support/gps/suunto_stand_in.h"

#include <dlfcn.h>

#include <algorithm>
#include <cmath>

#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "platform/base/calendar.h"

namespace kest::test {

namespace {

/// A real receiver keeps what it was sent when the cable comes out. The program unloads the
/// library when it closes the link, so the library keeps itself loaded from its first call on,
/// and with it the device, until the program ends.
bool StayLoaded() {
    Dl_info self{};
    if (dladdr(reinterpret_cast<void*>(&SimulatedSuunto), &self) == 0) return false;
    // RTLD_NOLOAD finds the library that is already in memory, and RTLD_NODELETE pins it there,
    // even after the program's own dlclose.
    return dlopen(self.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE) != nullptr;
}

}  // namespace

SuuntoDevice& SimulatedSuunto() {
    static const bool kept = StayLoaded();
    static SuuntoDevice device;
    (void)kept;
    return device;
}

namespace {

constexpr size_t kNameSize = 20;
constexpr size_t kRoutePointSize = 32;
constexpr double kUnits = 1e7;

ReceiverData& Data() { return SimulatedSuunto().data; }
bool Fails(const std::string& call) { return SimulatedSuunto().failing.contains(call); }
bool Fails(const std::string& call, int index) { return Fails(call + ' ' + std::to_string(index)); }

ReceiverRoute Route(int index) {
    return index == 1 ? ReceiverRoute{"MyPoints", Data().waypoints}
                      : Data().routes.at(static_cast<size_t>(index) - 2);
}

const ReceiverPoints& Track(int index) { return Data().tracks.at(static_cast<size_t>(index) - 1); }

void WritePlace(ByteWriter& record, const ReceiverPoint& point) {
    for (const double value :
         {point.latitude * kUnits, point.longitude * kUnits, point.metres.value_or(0)}) {
        // Degrees go out in ten-millionths: 37.75 becomes 377500000, and 180 degrees still fit in
        // 32 bits. A missing altitude becomes 0.
        record.WriteI32(static_cast<int32_t>(std::lround(value)));
    }
}

int Deliver(const ByteWriter& record, uint8_t* target, bool fails) {
    if (fails) return -1;
    // The target's size is unknown here; the caller must have room for 28 bytes per route header,
    // 32 per route point, 40 per track header and 42 per track point.
    std::ranges::copy(record.Data(), target);
    return 0;
}

}  // namespace

// Taken by value, in the layout that GetRouteHeader writes: 20 bytes of name, 8 of count.
struct SuuntoHeader {
    uint8_t bytes[28];
};

extern "C" {

int SearchOnPorts(uint64_t handshake) {
    return handshake >> 32 == 0x4B455354 ? SimulatedSuunto().port : 0;
}

int GetSettings(uint8_t* settings) {
    std::fill_n(settings, 60, 1);
    // A failure is 1 here, not -1, and the settings are filled in either way.
    return Fails("GetSettings");
}

int GetRouteCount() {
    return Fails("GetRouteCount") ? -1 : static_cast<int>(Data().routes.size()) + 1;
}

int GetTrackCount() { return Fails("GetTrackCount") ? -1 : static_cast<int>(Data().tracks.size()); }

int GetRouteHeader(int index, uint8_t* header) {
    ByteWriter record;
    record.WriteFixedText(Route(index).name, kNameSize);
    record.WriteU64(Route(index).points.size());
    return Deliver(record, header, Fails("GetRouteHeader", index));
}

int GetRoutePoints(int index, uint8_t* points) {
    ByteWriter records;
    for (const ReceiverPoint& point : Route(index).points) {
        records.WriteFixedText(point.name, kNameSize);
        WritePlace(records, point);
    }
    return Deliver(records, points, Fails("GetRoutePoints", index));
}

int GetTrackHeader(int index, uint8_t* header) {
    ByteWriter record;
    record.WriteFill(24);
    record.WriteU32(static_cast<uint32_t>(Track(index).size()));
    record.WriteFill(12);
    return Deliver(record, header, Fails("GetTrackHeader", index));
}

/// A point without a time gets an impossible date.
int GetTrackPoints(int index, uint8_t* points) {
    ByteWriter records;
    for (const ReceiverPoint& point : Track(index)) {
        const CalendarTime t =
            point.time ? LocalCalendarFromUnix(point.time) : CalendarTime{0, 0, 0};
        for (const int field : {t.year, t.month, t.day, t.hour, t.minute, t.second}) {
            records.WriteI32(field);
        }
        WritePlace(records, point);
        records.WriteFill(6);
    }
    return Deliver(records, points, Fails("GetTrackPoints", index));
}

int PutRoute(SuuntoHeader header, const uint8_t* points) {
    if (Fails("PutRoute")) return -1;
    ByteReader head(header.bytes);
    ReceiverRoute& route = Data().routes.emplace_back(head.ReadFixedText(kNameSize));
    for (ByteReader reader({points, head.ReadU32() * kRoutePointSize}); !reader.AtEnd();) {
        // Braces evaluate from left to right, so the reads follow the record: name, latitude,
        // longitude, altitude.
        route.points.push_back({reader.ReadFixedText(kNameSize), reader.ReadI32() / kUnits,
                                reader.ReadI32() / kUnits, reader.ReadI32()});
    }
    return 0;
}

int DeleteRoute(int index) {
    // Route 1 cannot be deleted. If GetRouteCount is set to fail, its -1 turns down each index
    // too.
    if (index < 2 || index > GetRouteCount() || Fails("DeleteRoute", index)) return -1;
    // Later routes move down by one, so whoever deletes several should begin with the highest
    // index.
    Data().routes.erase(Data().routes.begin() + index - 2);
    return 0;
}

}  // extern "C"

}  // namespace kest::test
