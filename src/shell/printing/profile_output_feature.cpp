/*
 * Runs the print, copy and save commands of the elevation profile, which stay disabled while the
 * profile is empty. All three end in ExportProfile with a path and a kind; printing and copying
 * pass an empty path.
 */
#include "shell/printing/profile_output_feature.h"

#include <optional>

#include "print/save_dialogs.h"
#include "shell/frame/main_frame.h"
#include "shell/printing/print_feature.h"
#include "shell/profiles/profile_feature.h"

namespace kest {

// Both features are looked up and dereferenced at once, so the frame must already hold them.
CProfileOutputFeature::CProfileOutputFeature(CMainFrame& frame)
    : CFrameFeature(frame),
      m_profile(frame.FindFeature<CProfileFeature>()->GetProfileView()),
      m_output(frame.FindFeature<CPrintFeature>()->GetPageSetup()) {
    Commands()[kIdPrintProfile].Run([this] { OnPrintProfile(); });
    Commands()[kIdCopyProfile].Run([this] { OnCopyProfile(); });
    Commands()[kIdSaveProfile].Run([this] { SaveProfile(); });
    for (const int id : {kIdPrintProfile, kIdCopyProfile, kIdSaveProfile})
        Commands()[id].EnabledIf([this] { return !m_profile.IsEmpty(); });
}

void CProfileOutputFeature::SaveProfile() {
    // Without a choice nothing is exported.
    if (const std::optional<ImageFileChoice> file = ChooseProfileFile())
        ExportProfile(file->path, static_cast<int>(file->type));
}

void CProfileOutputFeature::ExportProfile(const QString& path, int kind) {
    m_output.ExportProfile(m_profile, path, kind);
    // Its dialogs may have changed the paper.
    m_frame.FindFeature<CPrintFeature>()->OnSettingsChanged();
}

}  // namespace kest
