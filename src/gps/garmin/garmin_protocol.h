#pragma once

#include <optional>

#include "gps/garmin/garmin_import.h"
#include "gps/garmin/garmin_types.h"
#include "gps/link/transfer_support.h"

namespace kest {

/// The Garmin operations of CGpsLink, which says what they do. A subclass carries the packets.
/// `nad83` is the link's datum.
class CGarminProtocol {
public:
    virtual ~CGarminProtocol() = default;

    virtual bool GetCapabilities() = 0;
    virtual bool PowerOff() = 0;
    bool GetTime(int64_t& time);
    bool GetPosition(CGeoPoint& position, bool nad83);
    bool Download(GarminCommand command, TrackChoice tracks, QString* result, bool nad83);
    bool UploadWaypoints(bool selectedOnly, QString* result, bool nad83);
    bool UploadRoutes(bool activeOnly, QString* result, bool nad83);

protected:
    explicit CGarminProtocol(const GarminDialect& dialect) : m_dialect(dialect) {}

    /// True when the receiver has the packet, as far as the transport can tell.
    virtual bool Send(const GarminPacket& packet) = 0;
    /// The data of the next packet, if that is whole and has this id.
    virtual std::optional<Bytes> Receive(GarminId id) = 0;
    /// Hands the `count` packets that the receiver announced to `import`, showing the progress.
    virtual bool ReceiveRecords(int count, CGarminImport& import) = 0;

    CGarminTypes m_types;

private:
    std::optional<Bytes> Request(GarminCommand command, GarminId answer);
    bool Announce(size_t packets);
    bool FinishUpload();
    size_t CountPackets(const CKestGpsRoute& route) const;
    bool SendRoute(const CKestGpsRoute& route, int number, bool nad83, ScopedProgress& progress);
    bool SendWaypoint(GarminId id, const CKestWaypoint& waypoint, bool nad83);

    const GarminDialect m_dialect;
};

}  // namespace kest
