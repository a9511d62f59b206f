#pragma once

#include <cstdint>
#include <optional>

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
    /// Does nothing without a track. With `redraw` the track shows at once. A caller that has
    /// measured the distance from the point before, in feet as GetDistanceFeet gives it, passes it
    /// as `feetFromLast`; when every point came so, the end of the track need not measure it again.
    void AddTrackPoint(CGeoPoint point, bool redraw,
                       std::optional<uint32_t> feetFromLast = std::nullopt);
    /// Measures and shows the open track, or deletes it if it has only one point.
    void EndTrack();
    /// The open track, or null.
    const CKestRoute* GetTrack() const { return m_track; }
    /// Deletes the open track, whatever it holds.
    void DropTrack();

private:
    void OnObjectDeleted(const CKestObject& object) override;
    void Show();

    CKestRoute* m_track = nullptr;
    /// The length of the open track from the distances its points came with; none once a point
    /// came without one.
    std::optional<int64_t> m_measuredFeet;
};

}  // namespace kest
