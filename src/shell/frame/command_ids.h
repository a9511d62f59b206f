/*
 * Gives the main frame's commands the numbers by which the features, menus and toolbar refer to
 * them. A feature attaches its handler under an id in the command table, and the bars list the
 * same ids to show the command. The toolbar also reads an id back from an action's object name to
 * find its icon, so the number must be unique among these and the included ones.
 */
#pragma once

// The commands of the main frame. Open, Close, Save, Save As and Exit come with the include.

#include "platform/ui/document_commands.h"

namespace kest {

enum MainCommand : int {
    // File
    kIdFileNew = 32988,
    kIdMergeKso = 32971,
    kIdMergeKsg = 33009,
    kIdDeleteContents = 32918,
    kIdPageSetup = 32929,
    kIdPrintMap = 32837,
    kIdCopyMap = 32807,
    kIdExportMapToDisk = 32796,
    kIdPrintNotes = 33005,
    kIdSheetsByPost = 33172,
    kIdPrintProfile = 32859,
    kIdCopyProfile = 32857,
    kIdSaveProfile = 33167,

    // View
    kIdPreferences = 33071,
    kIdProductSetup = 33089,
    kIdLiveMapUpdates = 33084,
    kId3DView = 33093,
    kIdOverviewMaps = 32771,
    kIdContentViewer = 33090,
    kIdNotesView = 32987,
    kIdProfileView = 32772,
    kIdGpsListView = 32900,
    kIdExportArea = 32778,
    kIdGrid = 32934,
    kIdMagnifier = 32954,
    kIdShadedRelief = 32967,
    kIdStreetOverlays = 33011,
    // The numbers do not follow the scale: 300 is 32978, 400 is 32977 and 33 is 32979. Name each
    // command instead of looping over a range.
    kIdReduce25 = 32973,
    kIdReduce33 = 32979,
    kIdReduce50 = 32974,
    kIdNormal100 = 32975,
    kIdMagnify200 = 32976,
    kIdMagnify300 = 32978,
    kIdMagnify400 = 32977,
    kIdFindPlace = 32773,
    kIdCoordinateLocator = 32821,
    // Stands in both the View and the Info menu under this one id.
    kIdLegend = 32774,
    kIdToolbar = 59392,
    kIdStatusBar = 59393,

    // Tool
    kIdZoomTool = 32775,
    kIdCenteringTool = 32776,
    kIdTravelingTool = 32777,
    kIdNotesTool = 32986,
    kIdSymbolTool = 32779,
    kIdTextTool = 32780,
    kIdRouteTool = 32781,
    kIdCompassTool = 32782,
    kIdWaypointTool = 32890,

    // Handhelds
    kIdZephraImportExport = 33174,
    kIdInstallOnPalm = 32990,
    kIdInstallOnPocketPc = 32989,
    kIdImportMapFromHandheld = 32991,
    kIdExportMapToHandheld = 32992,
    kIdGpsSettings = 32889,
    kIdGpsImport = 32909,
    kIdGpsExport = 32910,
    kIdShowGpsPosition = 32926,
    kIdMarkGpsPosition = 32927,
    kIdSetupTracking = 32928,
    kIdNewGpsWaypoint = 32907,
    kIdNewGpsRoute = 32901,
    kIdCloseRoutes = 32908,
    kIdReverseActiveRoute = 32916,

    // Info
    kIdHelp = 57666,
    kIdSkillsBooklet = 33013,
    kIdGoToWebsite = 32963,
    kIdWelcome = 32959,
    kIdCheckForUpdates = 33173,
    kIdAbout = 57664,

    // The status bar's menu
    kIdShowDegMinSec = 200,
    kIdShowDegMin = 201,
    kIdShowDegrees = 202,
    // UTM breaks the run that starts at 200, so a format's stored value cannot be computed from
    // its id. It is the position in the list in coordinate_commands.cpp, which makes UTM 3.
    kIdShowUtm = 32888,
    kIdShowNad27 = 204,
    kIdShowNad83 = 205,

    // The menu of the toolbar's print/export button
    kIdExportToPrinter = 33063,
    kIdExportToPda = 33064,
    kIdExportToDisk = 33065,
    kIdExportToClipboard = 33066,
    kIdFlipNorth = 32831,
    kIdFlipSouth = 32832,
    kIdFlipEast = 32833,
    kIdFlipWest = 32834,
    kIdScrollToNWCorner = 32827,
    kIdScrollToNECorner = 32828,
    kIdScrollToSWCorner = 32829,
    kIdScrollToSECorner = 32830,

    // In no menu
    kIdGpsOptions = 32957,
    kIdRemoveDuplicates = 33006,
    kIdActivateGpsLog = 32981,
    kIdActivateNetworkLog = 33168,
    kIdNextPane = 57680,
    kIdPreviousPane = 57681,
};

}  // namespace kest
