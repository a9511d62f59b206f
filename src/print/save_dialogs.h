#pragma once

#include <optional>

#include "mapdata/map_image.h"

namespace kest {

struct ImageFileChoice {
    QString path;  ///< With the extension of the type in place of the one that was typed.
    ImageFileType type;
};

// These ask all there is to ask, and return nothing unless the file may be written.

/// Remembers the type in the preferences. A GeoTIFF needs the user's agreement to its terms.
std::optional<ImageFileChoice> ChooseMapFile();
std::optional<ImageFileChoice> ChooseProfileFile();

}  // namespace kest
