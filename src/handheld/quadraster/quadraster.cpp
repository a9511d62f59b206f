/*
 * The plain C entry to the raster map converter: it checks the required pointers, runs the
 * conversion and returns its result code.
 */
#include "handheld/quadraster/quadraster.h"

#include <exception>

#include "handheld/quadraster/rmp_converter.h"

int ImportKSQ(const RmpLevelInfo* info, RmpGetLevelHeader getLevelHeader,
              RmpGetTileSize getTileSize, RmpGetTileData getTileData, RmpProgress progress,
              const char* product, const char* provider) {
    // `progress`, `product` and `provider` are not checked, because they may be null.
    if (!info || !getLevelHeader || !getTileSize || !getTileData) return kRmpErrorGeneral;
    try {
        return kest::quadraster::RmpConverter(*info,
                                              {getLevelHeader, getTileSize, getTileData, progress})
            .Run(product, provider);
    } catch (const std::exception&) {
        return kRmpErrorGeneral;  // Out of memory. No exception may cross a C interface.
    }
}
