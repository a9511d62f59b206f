#pragma once

#include <QStringList>

#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "gps/halvoren/halvoren_sentences.h"
#include "gps/link/transfer_support.h"
#include "gps/plan/receiver_names.h"
#include "gps/plan/route_numbering.h"
#include "gps/plan/route_room.h"

namespace kest {

/// How sentences give the document's names, with what the receiver keeps of a waypoint.
CReceiverNames::Form SentenceNameForm(std::function<GpsPoint(const CKestWaypoint&)> kept = {});
/// MakeUniqueName with the length of names in sentences.
std::string MakeUniqueSentenceName(std::string_view name,
                                   const std::function<bool(std::string_view)>& isTaken);

/// One upload of waypoints or routes as sentences. A subclass takes them to a receiver or a file,
/// and says what that holds already before anything is uploaded.
class CHalvorenUpload {
public:
    virtual ~CHalvorenUpload() = default;

    bool UploadWaypoints(bool selectedOnly, QString* result);
    /// With `withWaypoints`, each route follows its own waypoints. With `waypointsTold`, the
    /// waypoint upload of the same export has counted in its result those that went again with
    /// other details, and this result does not count them a second time.
    bool UploadRoutes(bool activeOnly, QString* result, bool withWaypoints,
                      bool waypointsTold = false);

protected:
    CHalvorenUpload(RouteForm form, bool nad83) : m_form(form), m_nad83(nad83) {}

    /// `names` outlives the upload; `routes` are the routes held.
    void UseHoldings(CReceiverNames& names, HeldRoutePoints routes);

    virtual bool WriteLine(std::string_view body) = 0;
    /// After each list of waypoints.
    virtual void EndWaypoints() {}
    /// After the last line. False if that undid the upload.
    virtual bool Finish() { return true; }

    /// Only for RouteForm::Storage. `place` counts from 1.
    virtual std::string NameRoute(const CKestGpsRoute& /*route*/, int /*place*/) { return {}; }
    /// For the result: `route` went as `name`, not as its own name cut to the model's length.
    void NoteRenamedRoute(const CKestGpsRoute& route, std::string_view name);

private:
    /// Those that the receiver holds already are not written, but count. Returns how many were
    /// handled before a write failed.
    size_t WriteWaypoints(const WaypointList& waypoints, ScopedProgress& progress);
    /// A file on a drive needs the names that it gave waypoints in the document too, so that a
    /// read back finds them; a receiver on a serial port keeps them to itself.
    bool RenamesInDocument() const { return m_form == RouteForm::Storage; }
    /// Whether the receiver holds `route` with its points already, whole or shortened.
    bool HoldsRoute(const CKestGpsRoute& route);
    bool WriteRoute(const CKestGpsRoute& route, int place, ScopedProgress& progress);
    /// Writes the points of `route` as waypoints before it, all of them or, where the receiver
    /// holds the route, those that go again with the map's details, and adds them to `written`.
    /// False when a write failed.
    bool WriteRoutePoints(const CKestGpsRoute& route, ScopedProgress& progress,
                          WaypointList& written);

    const RouteForm m_form;
    const bool m_nad83;
    CReceiverNames* m_names = nullptr;
    HeldRoutePoints m_heldRoutes;
    CRouteNumbering m_numbering;
    /// Routes that the receiver held as they were to be sent, in this upload.
    int m_routesHeld = 0;
    /// The waypoints whose names took capitals, as "old as new", until the result tells them.
    QStringList m_recased;
    /// The routes that went under names of their own, as "old as new", in this upload.
    QStringList m_renamedRoutes;
    /// The routes of this upload that went without their short legs, and those cut to the room of
    /// a route.
    std::vector<ShortenedRoute> m_thinned;
    std::vector<ShortenedRoute> m_cut;
};

}  // namespace kest
