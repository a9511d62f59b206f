/*
 * Opens the preferences sheet for the menu commands, the frame's hook and the document's editors,
 * which all end up in ShowPreferences(). After an OK the pages store their fields first, and then
 * the parts of the program that depend on the settings are refreshed.
 */
#include "shell/prefs/preferences_feature.h"

#include <functional>
#include <utility>

#include "document/document_observer.h"
#include "document/kest_doc.h"
#include "document/ui/editor_dialogs.h"
#include "shell/frame/main_frame.h"
#include "shell/prefs/pref_page_index.h"
#include "shell/prefs/preferences_sheet.h"
#include "shell/printing/print_feature.h"

namespace kest {
namespace {

void SetGpsSetupOfEditors(std::function<void()> showGpsSetup) {
    // Does nothing if the document uses some other kind of dialogs. An empty function removes the
    // link.
    if (auto* editors = dynamic_cast<CEditorDialogs*>(&GetDocumentDialogs()))
        editors->m_showGpsSetup = std::move(showGpsSetup);
}

}  // namespace

CPreferencesFeature::CPreferencesFeature(CMainFrame& frame) : CFrameFeature(frame) {
    Commands()[kIdPreferences].Run([this] { ShowPreferences(kPrefPageUnits); });
    Commands()[kIdGpsSettings].Run([this] { ShowPreferences(kPrefPageGps); });
    frame.Hooks().showPreferences = [this](int page) { ShowPreferences(page); };
    SetGpsSetupOfEditors([this] { ShowPreferences(kPrefPageGps); });
}

// The editors' dialogs are reached through a global function and may outlive this feature, so the
// callback that captured it is removed.
CPreferencesFeature::~CPreferencesFeature() { SetGpsSetupOfEditors(nullptr); }

void CPreferencesFeature::ShowPreferences(int page) {
    CPreferencesSheet sheet(m_frame, page);
    // After a cancel, neither the fields are stored nor the displays refreshed.
    if (!sheet.DoModal()) return;
    sheet.WriteBack();
    ApplyPreferences();
}

// Runs after every OK, whether or not a setting changed, and relies on WriteBack() having stored
// the new values.
void CPreferencesFeature::ApplyPreferences() {
    m_frame.DetectZephraReceiver();
    m_frame.RefreshCoordinateDisplays();
    if (Panes().IsSideViewShown(SidePaneViewType::kGpsList)) AnnounceGpsRoutesChanged();
    Doc().UpdateTitle();
    // The frame must have a CPrintFeature by now, as the result is used directly.
    m_frame.FindFeature<CPrintFeature>()->OnSettingsChanged();
}

}  // namespace kest
