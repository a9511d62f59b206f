#pragma once

#include <optional>

#include "platform/base/types.h"
#include "views/gl/gl_texture.h"

namespace kest {

class CGLCamera;
class CGLTerrain;

/// Composes a frame of sky, terrain and compass. Its context must be current for everything.
class CGLRenderer {
public:
    /// Takes the compass pictures from `imageFolder`, and does without those that it cannot read.
    /// `xScale` is the length of a unit of longitude, in units of latitude.
    CGLRenderer(const Path& imageFolder, double xScale);

    /// `size` is in pixels of the device, of which `pixelRatio` make one of the desktop.
    void Draw(const CGLCamera& camera, const CGLTerrain& terrain, QSize size,
              double pixelRatio) const;

private:
    void DrawCompass(double heading, QSizeF size) const;

    std::optional<CGLTexture> m_compass;
    std::optional<CGLTexture> m_glass;
    double m_xScale;
};

}  // namespace kest
