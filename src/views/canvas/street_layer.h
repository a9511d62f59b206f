#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "geo/geo_rect.h"
#include "geo/pixel.h"

class QPainter;

namespace kest {

class CQuadReader;

/// Which variant, 0 or 1, of each section of the street data is shown.
struct StreetVariants {
    static constexpr int kUnused = -1;

    int names = kUnused;
    int lines = kUnused;
    int labels = kUnused;

    bool operator==(const StreetVariants&) const = default;
};

/// What the preferences ask for at `level` in `area`; nothing where streets are not drawn.
std::optional<StreetVariants> ChooseStreetVariants(int level, const CGeoRect& area,
                                                   bool hasRegionDefinition);

/// The streets of one canvas, which draws them into its image over each batch of map tiles.
class CStreetLayer {
public:
    virtual ~CStreetLayer() = default;

    /// Loads the streets of `area`, which `quad` may embed, and draws them at `pixels`.
    virtual void DrawStreets(QPainter& painter, const CQuadReader& quad, const CGeoRect& area,
                             const PixelRect& pixels, const StreetVariants& variants,
                             double magnification) = 0;
    /// Forgets the streets outside `area`; all of them for an empty one.
    virtual void KeepOnly(const CGeoRect& area) = 0;
    /// Empty when no named street that was drawn runs near `point`.
    virtual QString GetStreetNameAt(CGeoPoint point) = 0;
};

/// The streets of the My Maps folder and of the quads' payloads.
std::unique_ptr<CStreetLayer> CreateStreetOverlays();

}  // namespace kest
