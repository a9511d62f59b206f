#pragma once

#include "print/profile_output.h"
#include "shell/frame/frame_feature.h"

namespace kest {

/// The commands that print, copy and save the elevation profile.
class CProfileOutputFeature final : public CFrameFeature {
public:
    explicit CProfileOutputFeature(CMainFrame& frame);

private:
    void OnPrintProfile() { ExportProfile({}, CProfileOutput::kToPrinter); }
    void OnCopyProfile() { ExportProfile({}, CProfileOutput::kToClipboard); }
    void SaveProfile();
    void ExportProfile(const QString& path, int kind);

    const CProfileView& m_profile;
    CProfileOutput m_output;
};

}  // namespace kest
