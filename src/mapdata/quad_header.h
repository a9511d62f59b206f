#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <span>

#include "platform/base/types.h"

namespace kest {

/// A grid of equally sized images in a quad file. Column 0 is west, row 0 is north.
struct QuadLayer {
    QString format;  ///< ".jpg", ".png" or ".gr1"
    int32_t bitsPerPixel = 0;
    int32_t imagesPerCell = 0;
    int32_t columns = 0;
    int32_t rows = 0;
    int32_t tileWidth = 0;
    int32_t tileHeight = 0;

    /// Columns times rows, or 0 for a grid that is empty or too large to be real.
    int64_t CountCells() const;
    /// How many entries of the tile index the layer takes.
    int64_t CountImages() const;
    bool HasCell(int column, int row) const;
    /// Whether both layers have the same columns, rows and tile size.
    bool SameGrid(const QuadLayer& other) const;
};

/// Values of QuadLevel::reliefState.
constexpr uint8_t kQuadImagesPlain = 1;
constexpr uint8_t kQuadImagesShaded = 2;

/// One map level of a quad file.
struct QuadLevel {
    double west = 0;  ///< degrees, east positive
    double north = 0;
    double east = 0;
    double south = 0;
    QuadLayer tiles;
    uint8_t number = 0;
    uint8_t reliefState = 0;
};

/// The header that starts every quad file (docs/formats/quad.md). Texts longer than their
/// fields are cut when stored.
struct QuadHeader {
    static constexpr int kSize = 1024;
    static constexpr int kIndexEntrySize = 4;
    static constexpr int kMaxLevels = 6;
    static constexpr int32_t kVersion = 1;

    static QuadHeader Parse(std::span<const uint8_t, kSize> bytes);
    Bytes Store() const;

    /// Where the image data can start in a file of `imageCount` images: just after their index.
    static constexpr int64_t DataOffsetFor(int64_t imageCount) {
        return kSize + (imageCount + 1) * kIndexEntrySize;
    }

    int32_t version = 0;
    QString creator;
    int32_t creationTime = 0;  ///< seconds since 1970, UTC
    QString datum;             ///< "GEO27" or "GEO83"; empty means NAD27
    double latitudeShift = 0;  ///< NAD27 to NAD83 at the centre, degrees
    double longitudeShift = 0;
    double declination = 0;

    QString payloadKind;  ///< "KSL_GRID" or "KSL_FILE" when street data is embedded
    uint32_t payloadOffset = 0;
    uint32_t payloadSize = 0;
    QString rectListTag;  ///< "RECTLIST" when a rectangle list is present
    uint32_t rectListOffset = 0;
    uint32_t rectListSize = 0;

    QString mapName;
    QString nameSuffix;
    QString secondSuffix;
    QString mapVersion;
    QString currencyYear;
    QString contourInterval;
    int32_t scale = 0;  ///< denominator

    uint8_t levelCount = 0;
    std::array<QuadLevel, kMaxLevels> levels;  ///< the first also gives the quad's bounds

    QString elevationSource;
    int32_t elevationZero = 0;
    double elevationFactor = 0;
    QuadLayer elevation;

    double lightAzimuth = 0;
    double lightAltitude = 0;
    int32_t reliefParameter = 0;
    QuadLayer relief;
};

}  // namespace kest
