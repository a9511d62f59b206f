/*
 * Holds the wording of the program's commands in one table and applies it to their actions.
 * DescribeCommands walks the table once and writes caption, status tip, tool tip and icon to the
 * CommandTable entry with the same id; CommandIconName looks up a single icon name without
 * touching an action. Both read the same constant rows, so a changed icon needs an edit in one
 * place only. The command id is the sole link between a row and its action; nothing here says what
 * a command does when it is chosen.
 */
#include "shell/frame/command_catalog.h"

#include <algorithm>
#include <iterator>

#include "nui/icons.h"
#include "platform/ui/command_table.h"
#include "shell/frame/command_ids.h"

namespace kest {
namespace {

// One row of the table. The rows fill it by position, and four of the five fields share the type
// const char*, so a swapped pair or a new text field in the middle still compiles and puts words
// in the wrong place. A new field at the end, with a default, leaves the existing rows valid.
struct CommandText {
    int id;
    // The caption, with an ampersand before the letter that selects it in a menu and, after a tab,
    // the keys to show beside it. In "&Open...\tCtrl+O" the letter is O and the keys are Ctrl+O. A
    // doubled ampersand, as in "&Basic Map && GPS Skills", shows a single one.
    const char* text;
    // The longer explanation for the status bar. Rows may stop before it, as those of the status
    // bar's own menu do.
    const char* statusTip = "";
    // A name for LoadIcon, or null where the command has none. It is no key: "settings" serves
    // both the preferences and the GPS settings, and "tbPrint" serves both printing and the export
    // area.
    const char* icon = nullptr;
    // Comes after the icon, so a row with a tool tip has to give an icon entry too. The reverse
    // does not hold: Delete Contents has an icon and leaves the tool tip at its default.
    const char* toolTip = "";
};

// An id belongs in one row only. With two rows for an id, DescribeCommands would apply both and
// the later caption would remain, while CommandIconName would stop at the first. The groups are
// there for the reader; the order of the rows does not decide which action gets which text. The
// strings are literals and live as long as the program, which lets CommandIconName return a bare
// pointer to one.
constexpr CommandText kCommands[] = {
    // File
    {kIdFileNew, "&New\tCtrl+N", "Create a new map document", "fileNew", "New"},
    {kIdFileOpen, "&Open...\tCtrl+O", "Open an existing map document", "fileOpen", "Open"},
    {kIdFileClose, "Close\tCtrl+W", "Close the map document and start a new one"},
    {kIdFileSave, "&Save\tCtrl+S", "Save the map document", "fileSave", "Save"},
    {kIdFileSaveAs, "Save &As...", "Save the map document under a new name"},
    {kIdMergeKso, "&Merge .kso...\tCtrl+M", "Add the contents of another map document to this one"},
    {kIdMergeKsg, "Merge .ksg...", "Add the waypoints and routes of a GPS file to this document"},
    {kIdDeleteContents, "&Delete Contents...", "Delete whole kinds of objects from the document",
     "editDelete"},
    {kIdPageSetup, "Page Set&up...", "Choose the paper, its orientation and the margins"},
    {kIdPrintMap, "&Print Map...\tCtrl+P", "Print the selected area of the map", "tbPrint"},
    {kIdCopyMap, "&Copy Map\tCtrl+Y", "Copy the selected area of the map to the clipboard"},
    {kIdExportMapToDisk, "&Export Map to Disk...",
     "Save the selected area of the map as a picture"},
    {kIdPrintNotes, "Pr&int Notes and Photos...", "Print the notes and photos of the document"},
    {kIdSheetsByPost, "Sheets by Post...", "Order a printed map of the selected area"},
    {kIdPrintProfile, "Print Profile...", "Print the elevation profile"},
    {kIdCopyProfile, "Copy Profile", "Copy the elevation profile to the clipboard"},
    {kIdSaveProfile, "Save Profile...", "Save the elevation profile to a file"},
    {kIdAppExit, "E&xit", "Quit KEST!"},

    // View
    {kIdPreferences, "&Preferences and Settings...",
     "Change units, tools, GPS, printing and other settings", "settings"},
    {kIdProductSetup, "KEST! Product Setup...",
     "Choose the map products that you own, and install their data"},
    {kIdLiveMapUpdates, "Live Map Updates...\tCtrl+Shift+C",
     "Search Vellora's Sheetmart web servers for map updates", "liveUpdates", "Live Map Updates"},
    {kId3DView, "3D Map View\tCtrl+Shift+3",
     "See a three dimensional view of the map currently on screen", "tb3d", "3D Map View"},
    {kIdOverviewMaps, "&Overview Maps\tCtrl+Shift+O", "Show or hide the two overview maps"},
    {kIdContentViewer, "Content Viewer\tCtrl+Shift+B",
     "Show or hide the pane with notes, profiles and waypoints"},
    {kIdNotesView, "  + &Notes and Photos\tCtrl+Shift+N",
     "Show the notes and photos in the content viewer"},
    {kIdProfileView, "  + &Elevation Profiles\tCtrl+Shift+E",
     "Show the elevation profiles in the content viewer"},
    {kIdGpsListView, "  + GPS &Waypoint List\tCtrl+Shift+W",
     "Show the GPS waypoints and routes in the content viewer"},
    {kIdExportArea, "Print/Export &Area\tCtrl+Shift+P",
     "Use the selection area to define a region of map to print or export", "tbPrint",
     "Print or Export"},
    {kIdGrid, "&Grid...\tCtrl+Shift+G", "Turn the map grid on or off, or change its settings",
     "tbGrid", "Grid Settings"},
    {kIdMagnifier, "&Hotspot Magnifier\tCtrl+Shift+M",
     "Show or hide the magnified view of the area surrounding the cursor", "magnifier",
     "Hotspot Magnifier"},
    {kIdShadedRelief, "Shaded &Relief\tCtrl+Shift+R",
     "Add relief shading to the map currently on screen", "tbRelief", "Shaded Relief"},
    {kIdStreetOverlays, "Street O&verlays...\tCtrl+Shift+V",
     "Add street overlays to the detailed map levels", "streets", "Street Settings"},
    {kIdReduce25, "Re&duce 25%", "Show the map at a quarter of its size"},
    {kIdReduce33, "R&educe 33%", "Show the map at a third of its size"},
    {kIdReduce50, "&Reduce 50%", "Show the map at half its size"},
    {kIdNormal100, "&Normal 100%", "Show the map at its normal size"},
    {kIdMagnify200, "&Magnify 200%", "Show the map at twice its size"},
    {kIdMagnify300, "M&agnify 300%", "Show the map at three times its size"},
    {kIdMagnify400, "Ma&gnify 400%", "Show the map at four times its size"},
    {kIdFindPlace, "&Find (Gazetteer)...\tCtrl+F",
     "Open the gazetteer to search for labeled features on the maps", "tbFind", "Place Finder"},
    {kIdCoordinateLocator, "&Coordinate Locator...\tCtrl+R",
     "Center the map on a coordinate that you enter"},
    {kIdLegend, "&Legend...\tCtrl+L", "Look up the symbols used on the maps"},
    {kIdToolbar, "&Toolbar\tCtrl+Shift+T", "Show or hide the toolbar"},
    {kIdStatusBar, "&Status Bar\tCtrl+Shift+S", "Show or hide the status bar"},

    // Tool
    {kIdZoomTool, "&Zoom", "Choose the zoom tool to zoom in or out to different map scales",
     "tbZoom", "Zoom Tool"},
    {kIdCenteringTool, "C&entering",
     "Choose the centering tool to bring an area of interest to the center of the window",
     "tbCenter", "Centering Tool"},
    {kIdTravelingTool, "Tra&veling", "Choose the traveling tool to scroll the map in any direction",
     "tbTravel", "Traveling Tool"},
    {kIdNotesTool, "&Notes and Photos",
     "Choose the Notes and Photos tool to place rich text notes, photos, and web links on the map",
     "tbNote", "Notes and Photos Tool"},
    {kIdSymbolTool, "&Symbol", "Choose the symbol tool to mark locations on the map", "tbSymbol",
     "Symbol Tool"},
    {kIdTextTool, "&Text", "Choose the text tool to place text labels on the map", "tbText",
     "Text Tool"},
    {kIdRouteTool, "&Route",
     "Choose the route tool to measure distances along straight or freehand routes", "tbRoute",
     "Route Tool"},
    {kIdCompassTool, "&Compass",
     "Choose the compass tool to measure directions and distances along straight routes",
     "tbCompass", "Compass Tool"},
    {kIdWaypointTool, "&Waypoint",
     "Choose the waypoint tool to place GPS waypoint markers on the map", "tbWaypoint",
     "GPS Waypoint Tool"},

    // Handhelds
    {kIdZephraImportExport, "H&alvoren Zephra Import-Export",
     "Exchange waypoints, routes and maps with a Zephra handheld"},
    {kIdInstallOnPalm, "Install Pocket KEST! on &Palm...",
     "Install the map viewer on a Palm handheld"},
    {kIdInstallOnPocketPc, "Install Pocket KEST! on Pocket P&C...",
     "Install the map viewer on a Pocket PC"},
    {kIdImportMapFromHandheld, "I&mport Map from Handheld Device",
     "Bring a map and its notes back from the handheld"},
    {kIdExportMapToHandheld, "E&xport Map to Handheld Device",
     "Send the selected area of the map to the handheld"},
    {kIdGpsSettings, "Change GPS &Settings...", "Choose your GPS receiver and how it is connected",
     "settings"},
    {kIdGpsImport, "&Import (from GPS or .txt) Wizard...\tCtrl+I",
     "Read waypoints, routes and tracks from a receiver or a file"},
    {kIdGpsExport, "&Export (to GPS or .txt) Wizard...\tCtrl+E",
     "Write waypoints and routes to a receiver or a file"},
    {kIdShowGpsPosition, "Show Current &GPS Position\tCtrl+G",
     "Center the map on the position that the receiver reports"},
    {kIdMarkGpsPosition, "Mar&k Current GPS Position...\tCtrl+K",
     "Place a waypoint at the position that the receiver reports"},
    {kIdSetupTracking, "Setup Automatic &Tracking...\tCtrl+T",
     "Open this window to start, stop, or edit the automatic GPS track log feature"},
    {kIdNewGpsWaypoint, "New GPS &Waypoint...", "Add a waypoint by its coordinates", "tbWaypoint"},
    {kIdNewGpsRoute, "New GPS &Route...", "Start a new GPS route", "gpsRoute"},
    {kIdCloseRoutes, "Close Routes (&Deactivate)\tCtrl+D",
     "Stop adding new waypoints to the active GPS route"},
    {kIdReverseActiveRoute, "Re&verse the Active Route",
     "Reverse the order of the waypoints in the active GPS route"},

    // Info
    {kIdHelp, "&Help Using KEST!\tF1", "Open the user's guide", "help"},
    {kIdSkillsBooklet, "&Basic Map && GPS Skills",
     "Open the booklet on reading maps and using a GPS receiver"},
    {kIdGoToWebsite, "&Go To KEST! Website", "Open the KEST! website in your browser"},
    {kIdWelcome, "&Welcome...", "Access the online help and other information", "information",
     "Information and Help"},
    {kIdCheckForUpdates, "&Check for Updates...", "Look for a newer version of KEST!"},
    {kIdAbout, "&About KEST!...", "Show the program's version and notices"},

    // The status bar's menu
    {kIdShowDegMinSec, "Degrees, Minutes, &Seconds"},
    {kIdShowDegMin, "Degrees, &Minutes.Minutes"},
    {kIdShowDegrees, "&Degrees.Degrees"},
    {kIdShowUtm, "&UTM"},
    {kIdShowNad27, "NAD&27 Datum"},
    {kIdShowNad83, "NAD&83 / WGS84 Datum"},

    // The menu of the toolbar's print/export button
    {kIdExportToPrinter, "To Printer", "Select an area of the map to print"},
    {kIdExportToPda, "To PDA", "Select an area of the map to send to a handheld"},
    {kIdExportToDisk, "To Disk", "Select an area of the map to save as a picture"},
    {kIdExportToClipboard, "To Clipboard", "Select an area of the map to copy to the clipboard"},
    {kIdFlipNorth, "North", "Move the export area to the north by its own size"},
    {kIdFlipSouth, "South", "Move the export area to the south by its own size"},
    {kIdFlipEast, "East", "Move the export area to the east by its own size"},
    {kIdFlipWest, "West", "Move the export area to the west by its own size"},
    {kIdScrollToNWCorner, "NW corner of export area",
     "Center the map on this corner of the export area"},
    {kIdScrollToNECorner, "NE corner of export area",
     "Center the map on this corner of the export area"},
    {kIdScrollToSWCorner, "SW corner of export area",
     "Center the map on this corner of the export area"},
    {kIdScrollToSECorner, "SE corner of export area",
     "Center the map on this corner of the export area"},

    // In no menu
    {kIdGpsOptions, "GPS and Handheld Options",
     "Choose from various options for GPS, Palm, and Pocket PC handhelds", "tbGPS",
     "GPS and Handheld Options"},
    {kIdRemoveDuplicates, "Remove Duplicates\tCtrl+Shift+D"},
    {kIdActivateGpsLog, "Activate GPS Log\tCtrl+Alt+G"},
    {kIdActivateNetworkLog, "Activate Network Log\tCtrl+Alt+N"},
    {kIdNextPane, "Next Pane\tF6"},
    {kIdPreviousPane, "Previous Pane\tShift+F6"},
};

}  // namespace

// Fills the caller's table in place. The loop visits only the ids listed in kCommands, so a new
// command needs a row there to get its caption from here.
void DescribeCommands(CommandTable& commands) {
    for (const CommandText& row : kCommands) {
        // Caption and status tip go through the table's entry, while the tool tip and icon are set
        // on the QAction that the chain hands back at its end.
        QAction* action = commands[row.id].Text(row.text).StatusTip(row.statusTip).Action();
        action->setToolTip(row.toolTip);
        // The icon is the only field that defaults to null, so it is the only one tested before
        // use.
        if (row.icon) action->setIcon(LoadIcon(row.icon));
    }
    // Help's caption names F1; Ctrl+H is set apart from the row and so does not appear in the
    // caption. This comes after the loop, when the entry already has its text.
    commands[kIdHelp].Key(QKeySequence("Ctrl+H"));
}

// The name returned belongs to kCommands: the caller must not free it and may keep it. Null has
// two meanings, an id with no row and a row with no icon; Close, for one, gives null, while Open
// gives "fileOpen".
const char* CommandIconName(int id) {
    // Compares the id field of the rows in turn and stops at the first match, so the table need
    // not be sorted by id.
    const auto row = std::ranges::find(kCommands, id, &CommandText::id);
    // The end check comes first because there is no row to read when the search fails.
    return row == std::end(kCommands) ? nullptr : row->icon;
}

}  // namespace kest
