#pragma once

#include "mapdata/map_mod_times_list.h"
#include "platform/services/qt_text.h"
#include "prefs/kest_prefs.h"
#include "support/temp_folder.h"

namespace kest::fuzz {

/// Settings, preferences and a data folder of their own, with My Maps in it, for the map
/// exchange's files and answers.
struct MyMaps {
    MyMaps() { prefs.Sheetmart.DownloadPath = FromPath(data / "My Maps/"); }

    test::TempSettings settings;
    test::TempDataFolder data;
    CKestPrefs prefs;
    CMapModTimesList modTimes{FromPath(data / "")};
};

}  // namespace kest::fuzz
