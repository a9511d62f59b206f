/*
 * Looks up the objects a feature works with through the frame at each call, so features keep no
 * pointers of their own to them.
 */
#include "shell/frame/frame_feature.h"

#include "shell/app/kest_app.h"
#include "shell/frame/main_frame.h"

namespace kest {

CommandTable& CFrameFeature::Commands() const { return m_frame.Commands(); }
CFramePanes& CFrameFeature::Panes() const { return m_frame.Panes(); }
CKestApp& CFrameFeature::App() const { return m_frame.GetApp(); }
CKestDoc& CFrameFeature::Doc() const { return App().GetDocument(); }
// Dereferenced without a test, so the map view must already exist.
CKestView& CFrameFeature::MapView() const { return *m_frame.GetMapView(); }

bool CFrameFeature::CanShowExportArea() const {
    return MapView().GetShownSheet() || !Panes().Is3DViewShown();
}

}  // namespace kest
