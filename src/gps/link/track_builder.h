#pragma once

#include "document/document_observer.h"
#include "geo/geo_point.h"

namespace kest {

class CKestRoute;

/// Turns positions into freehand routes of the active document, one track at a time. If the user
/// deletes the open track, or the document is replaced, there simply is none any more.
class CTrackBuilder final : private CDocumentObserver {
public:
    bool HasTrack() const { return m_track != nullptr; }

    /// Ends the open track and starts a hidden one, in the colour and width of the default style.
    void BeginTrack(CGeoPoint start);
    /// Does nothing without a track. With `redraw` the track shows at once.
    void AddTrackPoint(CGeoPoint point, bool redraw);
    /// Measures and shows the open track, or deletes it if it has only one point.
    void EndTrack();

private:
    void OnObjectDeleted(const CKestObject& object) override;
    void Show();

    CKestRoute* m_track = nullptr;
};

}  // namespace kest
