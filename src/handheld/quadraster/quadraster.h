#pragma once

/* Quadraster turns map tiles into a raster map for the Zephra handheld
 * (docs/formats/raster-map.md). This is its whole interface, in plain C. */

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct RmpLevelInfo {
    int32_t levelCount;
    int32_t tileCount; /* The caller's own; not read. */
    char mapName[256]; /* Likewise. */
    /* A host path. Its file name, up to the last dot, names the map; the result is that name with
     * ".rmp" in the same folder. So a caller whose name may hold a dot appends ".rmp" itself. */
    char outputPath[512];
} RmpLevelInfo;

/* One level: a grid of equally sized images whose first row is north and first column west. */
typedef struct RmpLevelHeader {
    double east; /* Degrees. */
    double north;
    double south;
    double west;
    char levelName[256]; /* Not read. */
    int32_t rows;
    int32_t columns;
    int32_t tileHeight; /* Pixels. */
    int32_t tileWidth;
} RmpLevelHeader;

enum RmpResult {
    kRmpOk = 0,
    kRmpErrorGeneral = 4,     /* An argument is missing, or the description cannot be written. */
    kRmpErrorSupportFile = 5, /* The layer list or a support file's copy cannot be made. */
    kRmpErrorTileOutput =
        6, /* A level has no sound geometry, or a tile cannot be made or stored. */
    kRmpErrorSourceTile = 7, /* A source tile does not decode to the size in its level's header. */
    kRmpErrorContainer = 8
};

enum RmpProgressState { kRmpProgressWorking = 0, kRmpProgressDone = 1, kRmpProgressFailed = 3 };

/* Returns 0 for a level that is to be left out. */
typedef int (*RmpGetLevelHeader)(int level, RmpLevelHeader* header);
/* Returns 0 for a tile that does not exist; its place stays black. */
typedef int (*RmpGetTileSize)(int level, int column, int row, int* size);
/* Copies the tile, a JPEG or PNG file of the size just reported. The result is ignored. */
typedef int (*RmpGetTileData)(int level, int column, int row, void* buffer);
/* The result is ignored. */
typedef int (*RmpProgress)(double percent, int state);

/* Writes the raster map and returns an RmpResult. The callbacks run on the calling thread.
 * `progress` may be null, as may the Windows-1252 texts `product` and `provider`.
 *
 * The output folder serves for intermediate files, none of which is left. It must not hold a
 * "bmp2bit.ics" or "bmp4bit.ics". After a failure an earlier map of the name is as it was. */
int ImportKSQ(const RmpLevelInfo* info, RmpGetLevelHeader getLevelHeader,
              RmpGetTileSize getTileSize, RmpGetTileData getTileData, RmpProgress progress,
              const char* product, const char* provider);

#ifdef __cplusplus
}
#endif
