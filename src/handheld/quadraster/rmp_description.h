#pragma once

#include <string>

#include "handheld/quadraster/rmp_level_geometry.h"
#include "platform/base/calendar.h"

namespace kest::quadraster {

/// What the handheld is told about a map. Texts are Windows-1252.
struct RmpDescription {
    static constexpr char kFileName[] = "cvg_map.msf";

    /// The content of the file.
    std::string ToText() const;

    int layerCount = 0;
    RmpBounds bounds;
    std::string imageName;
    CalendarTime date;
    std::string provider = "Vellora";
    std::string product = "KEST!";
};

}  // namespace kest::quadraster
