#pragma once

#include <optional>
#include <utility>

#include "views/profile/profile_layout.h"

class QPainter;

namespace kest {

struct ProfileStyle {
    bool hiRes = false;  ///< For a printer, at 144 pixels to the inch: paler, with smaller text.
    bool greyscale = false;
    bool onPaper = false;  ///< White around the terrain, and no corner button.
};

/// What the user has picked, as sample numbers; 0 for nothing.
struct ProfileMarkers {
    int selected = 0;
    int cursor = 0;
    /// The first and the last sample of the magnified view, while that is open.
    std::optional<std::pair<int, int>> magnified;
};

/// Both fill the rectangle from (0, 0) to the size given.
void DrawProfile(QPainter& painter, const ProfileLayout& layout, const ProfileMarkers& markers,
                 const ProfileStyle& style);
void DrawProfileMessage(QPainter& painter, QSize size, const QString& message,
                        const ProfileStyle& style);

}  // namespace kest
