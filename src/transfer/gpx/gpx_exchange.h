#pragma once

#include <cstdint>
#include <utility>

#include "platform/base/types.h"
#include "transfer/document_transfer.h"
#include "transfer/import_report.h"

namespace kest {

/// How a receiver's GPX files differ from those of programs: how they name symbols (see
/// gps/link/receiver_symbols.h), and what else they write in their own way. Null functions keep
/// the document's names and the file as it is, as files for programs have them.
struct GpxSymbolNames {
    QString (*toFile)(const QString&) = nullptr;
    QString (*fromFile)(const QString&) = nullptr;
    /// What the receiver's file needs before the document takes the chosen kinds from it.
    void (*settle)(GpsData& data, const ImportKinds& kinds) = nullptr;
    /// The receiver stores a route without a name under a name of its own, which depends on
    /// what it holds already, so that every export would store it once more. Such a route goes
    /// under the name that the document shows for it, its first and last waypoints.
    bool namesRoutes = false;
};
/// A Garmin's drive and a Zephra each draw only symbols of their own names.
extern const GpxSymbolNames kGarminGpxSymbols;
extern const GpxSymbolNames kZephraGpxSymbols;

/// The bridge between one GPX file and the active document. Positions and times pass unchanged,
/// for GPX is always WGS84 and UTC. It shows no result or failure: that is the caller's to do.
class CGpxExchange {
public:
    static constexpr int kFailed = -1;

    explicit CGpxExchange(Path path, GpxSymbolNames symbols = {})
        : m_path(std::move(path)), m_symbols(symbols) {}

    /// What the file's reader holds already. The exports leave out each waypoint and route of the
    /// same name that `held` has at the same place, to within `nearFeet`, with the same elevation,
    /// comment and symbol (a route: each of its points), and count it in GetHeldCounts. One that
    /// differs in those goes under its name, so that the reader takes the document's values.
    void SetHeld(GpsData held, uint32_t nearFeet) {
        m_held = std::move(held);
        m_nearFeet = nearFeet;
    }
    /// What an earlier export wrote to the same file. A receiver takes in such a file as a whole,
    /// so the exports write it again with their own: each of its waypoints and routes stays but
    /// those that the document gives anew under the same name. What the document has the same
    /// in all that the file holds (place, elevation, time, comment and symbol) is not written
    /// twice but counted in GetHeldCounts.
    void KeepEarlier(GpsData earlier) { m_earlier = std::move(earlier); }
    /// The file is a receiver's own. The imports take a waypoint of it whose name the document
    /// gives a waypoint elsewhere, not within `nearFeet`, for the document's waypoint on its spot:
    /// it came in before under a name that the user chose for it at the clash question.
    void ReadAsReceiversOwn(uint32_t nearFeet) {
        m_receiversOwn = true;
        m_nearFeet = nearFeet;
    }

    /// Returns the number of waypoints and routes written as GPX `version` ("1.0" or "1.1"). With
    /// 0 or kFailed the file is untouched.
    int ExportFromDocument(ExportScope scope, const QString& version);
    int ExportFromDocument(bool waypoints, bool routes, const QString& version);

    /// Returns the number of waypoints, routes and tracks taken into the document, after settling
    /// their names with the user. With kFailed the document is untouched.
    int ImportToDocument(const ImportKinds& kinds);
    /// Tracks become freehand routes.
    int ImportToDocument(bool waypoints, bool routes, bool tracks) {
        return ImportToDocument({waypoints, routes, false, tracks});
    }

    /// Of the last call.
    const GpsCounts& GetCounts() const { return m_counts; }
    /// Of the last export: what it left out, for the reader held it already (SetHeld).
    const GpsCounts& GetHeldCounts() const { return m_heldCounts; }
    /// Of the last export: how many of the waypoints that it wrote the reader or the earlier file
    /// held under the same name at the same place, but with other details.
    int GetSentAgainCount() const { return m_sentAgain; }
    /// Of the last import.
    const ImportReport& GetImportReport() const { return m_report; }
    /// After kFailed, a message for the user. For a malformed file it names the line.
    const QString& GetErrorText() const { return m_error; }

private:
    Path m_path;
    const GpxSymbolNames m_symbols;
    GpsData m_held;
    GpsData m_earlier;
    uint32_t m_nearFeet = 0;
    bool m_receiversOwn = false;
    GpsCounts m_counts;
    GpsCounts m_heldCounts;
    int m_sentAgain = 0;
    ImportReport m_report;
    QString m_error;
};

}  // namespace kest
