#pragma once

namespace kest {

class CKestGpsLeg;
class CKestGroup;
class CKestObject;
class CKestWaypoint;

/// Hears what happens to the document, from its own construction to its destruction. Override
/// what concerns you. A handler must not change the document.
class CDocumentObserver {
public:
    CDocumentObserver();
    virtual ~CDocumentObserver();
    CDocumentObserver(const CDocumentObserver&) = delete;
    CDocumentObserver& operator=(const CDocumentObserver&) = delete;

    /// Each comes once, just before the thing is freed: drop every pointer to it. It may be one of
    /// thousands and the rest of the document may be half deleted, so do no more than that.
    virtual void OnObjectDeleted(const CKestObject& /*object*/) {}
    virtual void OnLegDeleted(const CKestGpsLeg& /*leg*/) {}
    virtual void OnFolderDeleted(const CKestGroup& /*folder*/) {}

    /// `replacement` takes the place of `old`, whose deletion follows.
    virtual void OnWaypointReplaced(const CKestWaypoint& /*old*/, CKestWaypoint& /*replacement*/) {}
    /// The GPS list is out of date. `focus`, when not null, is the object just worked on.
    virtual void OnGpsListChanged(const CKestObject* /*focus*/) {}
    /// GPS routes were added, deleted, renamed or reversed.
    virtual void OnGpsRoutesChanged() {}
    /// Notes or their folders were added or deleted.
    virtual void OnNotesChanged() {}
    /// The document is about to be written: store what an editor still holds. This handler alone
    /// may change the document.
    virtual void OnBeforeSave() {}
};

void AnnounceDeletion(const CKestObject& object);
void AnnounceDeletion(const CKestGpsLeg& leg);
void AnnounceDeletion(const CKestGroup& folder);
void AnnounceWaypointReplaced(const CKestWaypoint& old, CKestWaypoint& replacement);
void AnnounceGpsListChanged(const CKestObject* focus = nullptr);
void AnnounceGpsRoutesChanged();
void AnnounceNotesChanged();
void AnnounceSave();

}  // namespace kest
