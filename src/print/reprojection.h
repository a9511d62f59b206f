#pragma once

#include <optional>

#include "geo/datum.h"
#include "geo/geo_rect.h"
#include "geo/pixel.h"
#include "imaging/image_codec.h"

namespace kest {

class CMapImage;

/// Degrees, or metres in a northern UTM zone.
struct CoordinateSystem {
    bool IsUtm() const { return utmZone != 0; }
    int GetCentralMeridian() const { return 6 * utmZone - 183; }
    int GetEpsgCode() const;

    Datum datum = Datum::kNad83;
    int utmZone = 0;
};

/// The system in which the preferences want `area` exported; for UTM, the zone of its centre.
/// Nothing if the area reaches too far from that zone.
std::optional<CoordinateSystem> ChooseExportSystem(const CGeoRect& area);

/// The size in pixels that Reproject gives a picture of `size` over `area`.
PixelSize GetReprojectedSize(const CGeoRect& area, PixelSize size, const CoordinateSystem& system);

/// Resamples a 24-bit picture, whose bounds are NAD83 degrees, so that its rows and columns follow
/// `system`. Corners that this uncovers are white. Returns where the result lies, or nothing
/// without the memory.
std::optional<GeoReference> Reproject(CMapImage& picture, const CoordinateSystem& system);

}  // namespace kest
