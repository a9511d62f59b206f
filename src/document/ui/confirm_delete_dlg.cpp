/*
 * Lays out the choice of object kinds and of the area to delete from, and translates the ticked
 * boxes into ObjectKinds. The controls are made from the public members, which hold the result:
 * the caller takes the kinds from GetKinds and the area from m_nRectMode.
 */
#include "document/ui/confirm_delete_dlg.h"

namespace kest {
namespace {

// Entries without a number count on from the one before, so kIdWaypoints is 1170 and kIdOutside
// 1265. An entry put in between shifts those after it.
enum Id {
    kIdRoutes = 1165,
    kIdAzimuths,
    kIdTexts,
    kIdSymbols,
    kIdNotes,
    kIdWaypoints,
    kIdEverywhere = 1263,
    kIdIntersecting,
    kIdOutside,
};

}  // namespace

CConfirmDeleteDlg::CConfirmDeleteDlg() : Dialog("Confirm Deletion") {
    QLayout* kinds =
        Row({Column({CheckBox(kIdRoutes, "Freehand &Routes", m_bRoutes),
                     CheckBox(kIdAzimuths, "&Direction Lines", m_bAzimuths),
                     CheckBox(kIdTexts, "&Text Labels", m_bTexts)}),
             Column({CheckBox(kIdSymbols, "&Symbols", m_bSymbols),
                     CheckBox(kIdNotes, "&Notes and Folders", m_bNotes),
                     CheckBox(kIdWaypoints, "&Waypoints and GPS Routes", m_bWaypoints)})});
    const LayoutItems places = RadioButtons(
        m_nRectMode,
        {{kIdEverywhere,
          "No, delete all objects of the specified type(s) regardless of selection rectangle"},
         {kIdIntersecting,
          "Yes, delete any objects of the specified type(s) that intersect the selection "
          "rectangle"},
         {kIdOutside,
          "Yes, delete any objects of the specified type(s) that are completely outside selection "
          "rectangle"}});
    SetContent(Column(
        {Group("Which types of objects would you like to delete?", kinds),
         Group("Use selection rectangle?", Column(places)),
         Paragraph("Warning: Any objects you choose above will be permanently deleted from this "
                   ".kso file! To keep the file as it was last saved, choose Save As from the File "
                   "menu right afterwards and give it a new name."),
         kStretch}));
}

void CConfirmDeleteDlg::SetNoSelection() {
    // Disabling the buttons alone would leave an earlier choice, such as Outside, in force without
    // a rectangle to apply it to.
    m_nRectMode = RectMode::Everywhere;
    EnableControls({kIdEverywhere, kIdIntersecting, kIdOutside}, false);
}

// Six boxes fill eight kinds, as folders go with notes and GPS routes with waypoints. Ticking only
// the notes box sets folders and notes and leaves the other six false.
ObjectKinds CConfirmDeleteDlg::GetKinds() const {
    return {.folders = m_bNotes,
            .notes = m_bNotes,
            .symbols = m_bSymbols,
            .routes = m_bRoutes,
            .texts = m_bTexts,
            .azimuths = m_bAzimuths,
            .waypoints = m_bWaypoints,
            .gpsRoutes = m_bWaypoints};
}

}  // namespace kest
