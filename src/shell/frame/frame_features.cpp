// Everything that the main frame can do. A feature may use those added before it in its
// constructor and destructor, and any other at other times.

#include "shell/frame/coordinate_commands.h"
#include "shell/frame/file_commands.h"
#include "shell/frame/main_frame.h"
#include "shell/frame/view_commands.h"

// Drawing and editing
#include "shell/frame/delete_contents_command.h"
#include "shell/panes/side_panes_feature.h"

// Profiles
#include "shell/profiles/profile_feature.h"

// Printing and export
#include "shell/printing/handheld_viewer_feature.h"
#include "shell/printing/print_feature.h"
#include "shell/printing/profile_output_feature.h"

// 3D
#include "shell/terrain/terrain_feature.h"

// GPS
#include "shell/frame/gps_commands.h"
#include "shell/frame/live_gps.h"

// Handhelds
#include "shell/zephra/zephra_feature.h"

// Preferences, help and other dialogs
#include "shell/frame/street_overlays_command.h"
#include "shell/help/help_feature.h"
#include "shell/help/welcome_feature.h"
#include "shell/prefs/preferences_feature.h"

// Places and streets
#include "shell/places/place_finder_feature.h"

// Online exchange and updates
#include "shell/frame/online_commands.h"

namespace kest {

void CMainFrame::AddFeatures() {
    AddFeature<CFileCommands>();
    AddFeature<CViewCommands>();
    AddFeature<CCoordinateCommands>();

    // Drawing and editing
    AddFeature<CDeleteContentsCommand>();
    AddFeature<CSidePanesFeature>();

    // Profiles
    AddFeature<CProfileFeature>();

    // Printing and export
    AddFeature<CPrintFeature>();
    AddFeature<CProfileOutputFeature>();
    AddFeature<CHandheldViewerFeature>();

    // 3D
    AddFeature<CTerrainFeature>();

    // GPS
    AddFeature<CLiveGps>();
    AddFeature<CGpsCommands>();

    // Handhelds
    AddFeature<CZephraFeature>();

    // Preferences, help and other dialogs
    AddFeature<CPreferencesFeature>();
    AddFeature<CHelpFeature>();
    AddFeature<CWelcomeFeature>();
    AddFeature<CStreetOverlaysCommand>();

    // Places and streets
    AddFeature<CPlaceFinderFeature>();

    // Online exchange and updates
    AddFeature<COnlineCommands>();
}

}  // namespace kest
