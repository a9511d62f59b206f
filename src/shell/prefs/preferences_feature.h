#pragma once

#include "shell/frame/frame_feature.h"

namespace kest {

/// The one way into the preferences, and what has to follow when they change.
class CPreferencesFeature final : public CFrameFeature {
public:
    explicit CPreferencesFeature(CMainFrame& frame);
    ~CPreferencesFeature() override;

    /// `page` is a PrefPageIndex.
    void ShowPreferences(int page);

private:
    void ApplyPreferences();
};

}  // namespace kest
