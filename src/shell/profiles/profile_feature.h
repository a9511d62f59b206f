#pragma once

#include <vector>

#include "shell/frame/frame_feature.h"
#include "views/editing_hosts.h"
#include "views/profile/profile_view.h"

namespace kest {

class CProfileSplitterWnd;

/// The profile pane, and the building of profiles from the main map's elevations.
class CProfileFeature final : public CFrameFeature, public CProfileBuilder, private CProfileHost {
public:
    explicit CProfileFeature(CMainFrame& frame);

    /// The primary view.
    CProfileView& GetProfileView() const { return *m_view; }

    void BuildProfile(CKestObject& line) override;
    void BuildProfile(const CKestGpsLeg& leg) override;

private:
    void Build(const std::vector<CGeoPoint>& line);
    int LoadElevation(CGeoPoint point);

    void OnCursorMoved() override { m_view->ClearCursorMarks(); }
    void OnCoordinateFormatChanged() override;
    void ShowPosition(CGeoPoint point) override;
    void ShowOnMap(CGeoPoint point) override;
    void ToggleSecondProfile() override;

    // The panes own both.
    CProfileView* m_view;
    CProfileSplitterWnd* m_splitter;
};

}  // namespace kest
