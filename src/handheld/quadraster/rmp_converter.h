#pragma once

#include <string>
#include <vector>

#include "handheld/quadraster/rmp_file_list.h"
#include "handheld/quadraster/rmp_level_geometry.h"

namespace kest::quadraster {

class RmpTileDatabase;

struct RmpCallbacks {
    RmpGetLevelHeader getLevelHeader;
    RmpGetTileSize getTileSize;
    RmpGetTileData getTileData;
    RmpProgress progress;  ///< May be null.
};

/// One run of ImportKSQ(). Its intermediate files go when it does.
class RmpConverter {
public:
    RmpConverter(const RmpLevelInfo& info, const RmpCallbacks& callbacks);

    /// Call once. Both texts may be null.
    RmpResult Run(const char* product, const char* provider);

private:
    struct Level {
        int index;
        RmpLevelGeometry geometry;
    };

    bool PlanLevels();
    bool StartLayerList();
    RmpResult ConvertLevel(const Level& level, int layerNumber);
    RmpResult StoreTiles(const Level& level, RmpTileDatabase& database);
    std::string LayerName(int levelIndex) const;
    bool WriteDescription(const char* product, const char* provider);
    bool CopySupportFiles();
    bool BuildContainer() const;
    void Report(RmpProgressState state) const;

    int m_levelCount;
    RmpCallbacks m_callbacks;
    Path m_folder;
    Path m_mapName;
    std::vector<Level> m_levels;  ///< Those to convert, the finest first.
    double m_tileCount = 0;
    double m_tilesDone = 0;
    RmpBounds m_bounds{1000, 1000, -1000, -1000};
    RmpFileList m_files;
    UniqueFd m_layerList;
};

}  // namespace kest::quadraster
