#pragma once

#include <QString>

#include "mapdata/map_image.h"

namespace kest {

/// A fixed picture of a whole region, or of the continent around it, for an overview pane. The
/// image is empty when its file is not installed.
class COverviewTile : public CMapImage {
public:
    static constexpr PixelSize kSize{140, 166};

    QString m_strName;
};

}  // namespace kest
