#pragma once

#include <QString>
#include <optional>

#include "geo/geo_rect.h"
#include "geo/pixel.h"
#include "imaging/image_codec.h"
#include "imaging/raster_image.h"

class QImage;
class QPainter;

namespace kest {

class CCatalogTree;
class CElevationTile;
class CQuadReader;

/// The kinds of file that an image is exported as. Up to GeoTiff they are numbered as in the save
/// dialog and the preferences; 12 is that dialog's separator and no kind of file.
enum class ImageFileType {
    Bmp = 1,
    BmpRle = 2,
    Eps = 3,
    Gif87 = 4,
    Gif89 = 5,
    JpegBest = 6,
    JpegGood = 7,
    JpegFair = 8,
    Pcx = 9,
    Tiff = 10,
    TiffPackBits = 11,
    GeoTiff = 13,  ///< With PackBits if the preferences say so.
    TiffLzw = 14,
};

struct ImageExportOptions {
    bool greyscale = false;
    /// Without it, and for the file types that cannot do otherwise, 256 colours are written.
    bool keepTrueColor = true;
    int dotsPerInch = kPointsPerInch;          ///< See ExportResolution().
    std::optional<GeoReference> geoReference;  ///< Written into a GeoTiff.
};

/// The resolution at which a level's picture has the scale of the paper map it was made from.
int ExportResolution(int srcScale, int destScale);

/// Lengths on the page are in the painter's logical units, which are meant to be thousandths of an
/// inch.
struct ImagePrintJob {
    PixelRect source;         ///< In the image.
    PixelRect destination;    ///< On the page.
    PixelSize extra{0, 0};    ///< What else has to fit on the page, beside and below.
    PixelSize printableSize;  ///< The paper without its margins.
    bool greyscale = false;
    /// Hands the printer the very pixels, which a lossy encoding would blur.
    bool exact = false;
};

/// A picture of a part of the earth: a map tile, an overview, or an area on its way out of the
/// program. Loading, shading and dimming may run on worker threads, each with its own image.
class CMapImage {
public:
    enum class State { Failed = 0, Empty = 1, Loaded = 2 };

    State GetState() const;
    bool IsLoaded() const { return !image.IsEmpty(); }
    PixelSize GetSize() const { return {image.Width(), image.Height()}; }
    void Free();

    // The loaders leave `bounds` alone, and the image empty when they fail.

    /// Loads an image file at `size` with 8, 24 or 32 bits per pixel. A width of 0 stands for the
    /// file's own size and one of -n for n times that. With `source`, only that part is kept.
    bool LoadFile(const QString& hostPath, PixelSize size = {0, 0}, int bitsPerPixel = 24,
                  std::optional<PixelRect> source = std::nullopt);
    /// Decodes a map tile at the given size with 24 bits per pixel, or with 32, which copies
    /// faster into an image that is painted on.
    bool LoadTileFromQuad(const CQuadReader& reader, int column, int row, int width, int height,
                          int bitsPerPixel = 24);
    /// Takes a copy of something painted.
    bool LoadPicture(const QImage& picture);

    /// Shades the part of a true-colour image that lies within `tile`, as strongly as the
    /// preferences ask. `tile` may be null.
    void ApplyRelief(const CElevationTile* tile);
    /// As strongly as `intensity` says, read as the preference ShadeIntensity is.
    void ApplyRelief(const CElevationTile* tile, int intensity);
    /// Darkens each eighth of a degree whose centre has no quad of `level`. Level 0 dims nothing.
    void DimUnavailableAreas(const CCatalogTree& catalog, int level);
    bool ConvertToGrey();

    /// Draws the image with its top-left corner at (x, y).
    void Draw(QPainter& painter, int x, int y) const;

    // These two tell the user why they failed, and may leave the image with fewer colours.

    /// Saves the image. With an empty path and the type Bmp it goes to the clipboard.
    bool Export(const QString& hostPath, ImageFileType type,
                const ImageExportOptions& options = {});
    /// Prints in bands, so that the printer never gets one huge picture.
    bool Print(QPainter& painter, const ImagePrintJob& job);

    RasterImage image;
    CGeoRect bounds;

private:
    bool FinishLoad(ImageError error);

    bool m_loadFailed = false;
};

}  // namespace kest
