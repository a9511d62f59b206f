// The regions and their map levels.

#include "document/kest_doc.h"

#include <array>
#include <vector>
#include "geo/geo_context.h"
#include "geo/geo_format.h"
#include "geo/mag_declination.h"
#include "mapdata/catalog_manager.h"
#include "platform/services/input_check.h"
#include "platform/services/qt_text.h"
#include "prefs/kest_prefs.h"

namespace kest {
namespace {

/// Overview level 11 is the first; an overview code of 21 selects it.
constexpr int kOverviewLevelBase = 10;

// The edges are in degrees, with west longitudes negative, in the order that SetDegrees takes
// them.
struct Picture {
    const char* name;
    double west, north, east, south;
};

struct Region {
    // Must be three characters in capitals, because SetRegion cuts and raises the code it is given
    // before comparing.
    const char* code;
    const char* discFolder;
    /// Bottom, then top.
    std::array<Picture, 2> overviews;
    std::vector<MapLevel> levels;
};

// A level's columns: name; displayed and printed scale; tile width and height in pixels, then in
// degrees; the two overview codes; profile points per mile.
// clang-format off
const std::vector<Region>& Regions() {
    static const std::vector<Region> regions = {
        {"US1", "D:\\US_D01\\",
         {{{"North America", -170.0, 100.0, -19.0, -30.0},
           {"United States", -125.0, 63.975, -66.0, 10.025}}},
         {{"VL Reference Map", 4000000, 4000000,  298, 256, 59.0 / 12,   3.25,  1,  0,  1},
          {"VL Reference Map",  865000,  865000,  280, 364,       1.0,    1.0, 21,  1,  1},
          {"500K Map Series",   327360,  500000,    0, 480,       0.5,    0.5, 11,  1,  2},
          {"100K Map Series",    50000,  100000,    0, 393,    0.0625, 0.0625, 22, 21, 10},
          {"7.5' Map Series",    15375,   24000,    0, 256,     0.025, 0.0125, 22, 21, 40}}},
        {"AK1", "D:\\AK1_D01\\",
         {{{"North America", -199.9, 90.0, -30.0, -40.0},
           {"Alaska", -188.0, 77.943396, -128.0, 45.056604}}},
         {{"VL Reference Map", 7000000, 7000000, 1260, 945,      60.0,   21.0,  1,  0,  1},
          {"VL Reference Map", 1500000, 1500000,  520, 294,       5.0,    1.4,  1,  0,  1},
          {"250K Map Series",   126720,  250000,    0, 248,       0.2,    0.1, 11,  1,  2},
          {"63K Map Series",     31680,   63360,    0, 248,      0.05,  0.025, 12,  1, 10},
          {"7.5' Map Series",    15840,   24000,    0, 248,      0.05, 0.0125, 12,  1, 40}}},
        {"HI1", "D:\\HI1_D01\\",
         {{{"North America", -165.846, 51.462, -90.461, -12.384},
           {"Hawaii", -161.0, 24.415094, -154.0, 16.584906}}},
         {{"VL Reference Map", 3000000, 3000000,  693, 525,       7.0,    5.0,  1,  0,  1},
          {"VL Reference Map",  500000,  500000,  413, 315,       0.7,    0.5,  1,  0,  1},
          {"500K Map Series",   327360,  500000,  525, 300,  7.0 / 12, 0.3125, 11,  1,  2},
          {"250K Map Series",   100000,  250000,    0, 314,       0.1,    0.1, 11,  1, 10},
          {"7.5' Map Series",    15375,   24000,    0, 256,     0.025, 0.0125, 12,  1, 40}}},
        // Shows nothing, while a document is being handed to the previous version.
        {"???", "D:\\??_D01\\",
         {{{" ", -124.00001, 41.00001, -124.0, 41.0},
           {" ", -124.00001, 41.00001, -124.0, 41.0}}},
         {{" ",                1000000, 1000000,    1,   1,   0.00001, 0.00001, 1,  0,  1}}},
    };
    return regions;
}
// clang-format on

}  // namespace

// Switches the application and the document to a region; "us1x" is cut and raised to "US1". An
// unknown code returns false with the old levels still in place but m_bRegionReady cleared, which
// callers take as a sign to ask the user. With `quiet`, the view position, GPS list, declination
// and pictures are left alone.
bool CKestDoc::SetRegion(const QString& code, bool quiet) {
    m_bRegionReady = false;
    const auto region = std::ranges::find(Regions(), code.left(3).toUpper(), &Region::code);
    if (region == Regions().end()) return false;

    // Has to be worked out before the next line overwrites the old code.
    const bool changed = m_app.GetRegionCode().compare(region->code, Qt::CaseInsensitive) != 0;
    m_app.SetRegion(region->code);
    m_app.GetCatalogManager().SetDefaultDiscFolder(region->discFolder);
    m_nLevels = static_cast<int>(region->levels.size());
    // Cleared first, so that a region with fewer levels keeps none of the previous one's. The copy
    // starts at 1, which leaves entry 0 blank for GetTileLevel to return when a level is out of
    // range.
    m_aLevels = {};
    std::ranges::copy(region->levels, m_aLevels.begin() + 1);
    for (const int place : {kBottomOverview, kTopOverview}) {
        const auto& [name, west, north, east, south] = region->overviews[place];
        m_aOverviewTiles[place].m_strName = name;
        m_aOverviewTiles[place].bounds.SetDegrees(west, north, east, south);
    }

    CMapViewHost* view = GetMapViewHost();
    if (!quiet) {
        const WaitCursor wait;
        if (view) view->ResetPosition();
        RefreshGpsList();
        LoadDeclination();
        // The pictures are costly to load and are kept if the region stays the same. The first
        // region needs them even if the application already had its code.
        if (changed || m_bNoRegionYet) LoadOverviewPictures();
    }
    if (view) view->DetachNotesFromExportArea();
    m_bRegionReady = true;
    m_bNoRegionYet = false;
    return true;
}

void CKestDoc::LoadDeclination() {
    CMagDeclination& model = GetMagDeclination();
    const QString code = m_app.GetRegionCode();
    // The model must cover the centre of the region, apart from Hawaii, where loading it is
    // enough.
    m_bDeclination = model.LoadRegion(code) &&
                     (code == "HI1" ||
                      model.GetLoadedBox().ContainsPoint(m_app.GetRegionBounds().CenterPoint()));
    // Without declination data the true bearing is switched on, and the other bits of the
    // preference stay as they are.
    if (!m_bDeclination) Prefs().AzimuthDisplay |= kBearingTrue;
}

void CKestDoc::LoadOverviewPictures() {
    CCatalogManager& catalogs = m_app.GetCatalogManager();
    // Sets up the folders for the new region, and so must come before `load` reads OverlayFolder.
    catalogs.SetRegionFolders(m_app.GetRegionCode());
    const auto load = [&](COverviewTile& tile, const char* ending) {
        // Freed before the folder is checked, so that a region without pictures does not go on
        // showing those of the previous one.
        tile.Free();
        if (catalogs.OverlayFolder.isEmpty()) return;
        // For US1 the bottom picture is "US1_VLOC.JPG", appended directly to the folder, which
        // must end in a separator.
        const Path file =
            ResolveStoredPath(catalogs.OverlayFolder + m_app.GetRegionCode() + ending);
        tile.LoadFile(FromPath(file), COverviewTile::kSize);
    };
    load(m_aOverviewTiles[kBottomOverview], "_VLOC.JPG");
    load(m_aOverviewTiles[kTopOverview], "_VRGN.JPG");
}

const MapLevel& CKestDoc::GetTileLevel(int level) const {
    // The lower 48 states have overview maps of their own; elsewhere the first levels serve.
    static const MapLevel kLevel11{
        .tilePixelsW = 298, .tilePixelsH = 256, .tileDegreesW = 59.0 / 6, .tileDegreesH = 6.5};
    static const MapLevel kLevel12{
        .tilePixelsW = 258, .tilePixelsH = 296, .tileDegreesW = 1.84375, .tileDegreesH = 1.625};
    // In Alaska and Hawaii level 12 becomes level 2. Elsewhere 11 and 12 give the two fixed
    // entries above, and 13 falls through to the range check.
    if (level > kOverviewLevelBase) {
        const QString code = m_app.GetRegionCode();
        if (code == "AK1" || code == "HI1") {
            level -= kOverviewLevelBase;
        } else if (level <= kOverviewLevelBase + 2) {
            return level == kOverviewLevelBase + 1 ? kLevel11 : kLevel12;
        }
    }
    // A level out of range gives the blank entry 0, whose sizes are zero, so callers must not
    // divide by them unchecked.
    return m_aLevels[level >= 1 && level <= m_nLevels ? level : 0];
}

// Converts the degrees of the table to the fixed-point unit of the map coordinates, still returned
// as a double.
double CKestDoc::GetTileSize(int level, bool width) const {
    const MapLevel& tiles = GetTileLevel(level);
    return static_cast<double>(DegreesToFixed(width ? tiles.tileDegreesW : tiles.tileDegreesH));
}

int CKestDoc::GetTilePixels(int level, bool width) const {
    const MapLevel& tiles = GetTileLevel(level);
    return width ? tiles.tilePixelsW : tiles.tilePixelsH;
}

QString CKestDoc::FormatLevelName(int level) const {
    if (level < 1 || level > m_nLevels) return {};
    // For level 3 of US1 this gives "Level 3 of 5, 500K Map Series".
    return QString("Level %1 of %2, %3").arg(level).arg(m_nLevels).arg(m_aLevels[level].levelName);
}

}  // namespace kest
