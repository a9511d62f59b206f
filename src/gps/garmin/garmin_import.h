#pragma once

#include "gps/garmin/garmin_packet.h"
#include "gps/link/gps_importer.h"

namespace kest {

class CGarminTypes;

/// Where receivers on USB, which are the newer ones, differ from those on a serial port.
struct GarminDialect {
    /// Track points longer than this are D302 rather than D304.
    size_t longestD304;
    /// In D300, any value but 0 marks a new track, not only 1.
    bool anyD300Mark;
    bool trackHeaderBreaksTrack;
    /// A route without a name is sent as "A TO B", and one received as "EMPTY" has none.
    bool usesDisplayNames;
    /// Nothing acknowledges the packets of an upload, so its last write counts too.
    bool unacknowledged;
};

/// Where the records of one download go, as a transport hands them on.
class CGarminRecords {
public:
    virtual ~CGarminRecords() = default;

    GarminCommand GetCommand() const { return m_command; }
    /// The id of the download's main record.
    GarminId GetRecordId() const;
    bool Accepts(GarminId id) const;
    /// Passes over a packet that this download does not accept.
    virtual void Take(const GarminPacket& packet) = 0;
    /// Whether the user may stop the download.
    virtual bool MayCancel() const { return true; }

    // These need the number of packets that the receiver announced.

    virtual QString GetProgressText(int announced) const = 0;
    /// Whether every waypoint or track point was taken.
    virtual bool TookAll(int announced) const = 0;

protected:
    /// `command` is one of the three that ask for records.
    explicit CGarminRecords(GarminCommand command) : m_command(command) {}

private:
    const GarminCommand m_command;
};

/// Puts the records of one download into the document, and counts them.
class CGarminImport final : public CGarminRecords {
public:
    CGarminImport(GarminCommand command, const CGarminTypes& types, const GarminDialect& dialect,
                  bool nad83, TrackChoice tracks);

    void Take(const GarminPacket& packet) override;
    QString GetProgressText(int announced) const override;
    QString GetResultLine(int announced) const;
    /// Whether every waypoint or track point gave an object.
    bool TookAll(int announced) const override { return m_imported >= announced - m_trackHeaders; }

private:
    void GarminAddWaypoint(ByteSpan record, bool inRoute);
    void GarminAddRoute(ByteSpan header);
    void GarminAddTrackPoint(ByteSpan record);

    const CGarminTypes& m_types;
    const GarminDialect& m_dialect;
    CGpsImporter m_importer;
    int m_imported = 0;
    int m_routes = 0;
    int m_trackHeaders = 0;
};

}  // namespace kest
