/*
 * Passes each announcement on to a process-wide list of observers, which the constructor and
 * destructor of CDocumentObserver keep up to date. Handlers are called directly, in the order the
 * observers were constructed, and have run by the time the Announce function returns. The caller
 * can therefore announce a deletion and free the thing straight afterwards.
 */
#include "document/document_observer.h"

#include <vector>

#include "document/document_hosts.h"
#include "document/objects/kest_gps_route.h"

namespace kest {
namespace {

// Built on first use, so even an observer constructed during static initialisation finds the list
// ready.
std::vector<CDocumentObserver*>& Observers() {
    static std::vector<CDocumentObserver*> observers;
    return observers;
}

/// By index, because a handler may open a pane that is an observer itself.
template <typename Notice, typename... Args>
void Tell(Notice notice, Args&... args) {
    for (size_t i = 0; i < Observers().size(); ++i) (Observers()[i]->*notice)(args...);
}

}  // namespace

CDocumentObserver::CDocumentObserver() { Observers().push_back(this); }

CDocumentObserver::~CDocumentObserver() { std::erase(Observers(), this); }

void AnnounceDeletion(const CKestObject& object) {
    CFrameHost& frame = GetFrameHost();
    // Comes before the handlers, so that one asking the frame for the active route is not given
    // the object about to go.
    if (frame.GetActiveGpsRoute() == &object) frame.SetActiveGpsRoute(nullptr);
    Tell(&CDocumentObserver::OnObjectDeleted, object);
}

void AnnounceDeletion(const CKestGpsLeg& leg) { Tell(&CDocumentObserver::OnLegDeleted, leg); }

void AnnounceDeletion(const CKestGroup& folder) {
    Tell(&CDocumentObserver::OnFolderDeleted, folder);
}

void AnnounceWaypointReplaced(const CKestWaypoint& old, CKestWaypoint& replacement) {
    Tell(&CDocumentObserver::OnWaypointReplaced, old, replacement);
}

void AnnounceGpsListChanged(const CKestObject* focus) {
    Tell(&CDocumentObserver::OnGpsListChanged, focus);
}

void AnnounceGpsRoutesChanged() { Tell(&CDocumentObserver::OnGpsRoutesChanged); }

void AnnounceNotesChanged() { Tell(&CDocumentObserver::OnNotesChanged); }

void AnnounceSave() { Tell(&CDocumentObserver::OnBeforeSave); }

}  // namespace kest
