/*
 * Runs the place finder as a round trip: stored preferences fill the dialog's public fields, and
 * after it closes the fields are stored again, whether or not it was confirmed. The map moves only
 * if it was confirmed with a place set.
 */
#include "shell/places/place_finder_feature.h"

#include <algorithm>

#include "prefs/kest_prefs.h"
#include "shell/places/place_finder_dlg.h"
#include "views/kest_view.h"

namespace kest {

CPlaceFinderFeature::CPlaceFinderFeature(CMainFrame& frame) : CFrameFeature(frame) {
    Commands()[kIdFindPlace].Run([this] { OnFindPlace(); });
}

void CPlaceFinderFeature::OnFindPlace() {
    CKestPrefs& prefs = Prefs();
    CPlaceFinderDlg finder(MapView());
    // A stored index beyond the table is pulled to its last area, so the dialog starts with a
    // valid one.
    finder.m_nArea = std::clamp<int>(prefs.FindState, 0, PlaceAreas().size() - 1);
    finder.m_nType = prefs.FindPlaceType;
    finder.m_strText = prefs.FindText;
    finder.m_bOnlyWithin = prefs.FindUseAnchor && MapView().GetToolState().m_ptAnchor;
    // By way of text, so that 0.1 does not show as 0.100000001.
    finder.m_fLimit = QString::number(prefs.FindAnchorLimit).toDouble();
    finder.m_bAscending = m_sortsAscending;

    const bool go = finder.DoModal();

    prefs.FindState = finder.m_nArea;
    // Hand-picked types are not stored, so index 11 goes back to 0.
    prefs.FindPlaceType = finder.m_nType < kMorePlaceChoices ? finder.m_nType : 0;
    prefs.FindText = finder.m_strText;
    prefs.FindUseAnchor = finder.m_bOnlyWithin;
    prefs.FindAnchorLimit = static_cast<float>(finder.m_fLimit);
    m_sortsAscending = finder.m_bAscending;
    if (go && finder.m_ptPlace) MapView().GoTo(*finder.m_ptPlace, finder.GetLevel(), true);
}

}  // namespace kest
