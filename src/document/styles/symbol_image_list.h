#pragma once

#include <QImage>
#include <QString>
#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "document/color_ref.h"
#include "geo/pixel.h"
#include "platform/base/types.h"

class QPainter;

namespace kest {

class CKestArchive;
class RasterImage;

/// The colours of the four layers of a picture. A layer whose colour is 0 is black.
using LayerColors = std::array<ColorRef, 4>;

/// Where a picture came from. Equal names (ignoring case) and positions mean the same picture.
struct CSymbolCell {
    QString m_strName;
    /// 1-based.
    int m_nStripPos = 0;
};

/// Every symbol picture known in this run: 32 by 32 pixels in four colourable layers.
///
/// A style stores a symbol *index*, which stays valid for the whole run; several indexes may show
/// one picture. Files and the preferences store the symbol *id*, the picture's number plus 1.
/// A strip holds pictures side by side with their layers stacked, layer 1 on top; white is ink.
class CSymbolImageList {
public:
    static constexpr int kCellSize = 32;
    static constexpr int kLayerCount = 4;
    static constexpr int kStripHeight = kCellSize * kLayerCount;

    void RemoveAll();

    /// Adds every picture of `strip` under one name. Returns the index of the first, or 0 when
    /// the strip has the wrong size.
    int AddStrip(const RasterImage& strip, const QString& name);
    /// The same for a strip described cell by cell. Pictures already present are shared.
    int Add(const RasterImage& strip, const std::vector<CSymbolCell>& cells);

    int GetPictureCount() const { return static_cast<int>(m_pictures.size()); }
    /// 0 for index 0 and for an unknown index.
    int GetSymbolId(int index) const;
    /// The lowest index that shows the picture, or 1 when none does.
    int FindSymbol(int id) const;

    /// Draws the picture centred on (x, y); for an unknown index, the first picture.
    void Draw(QPainter& painter, int x, int y, int index, const LayerColors& colors) const;
    /// The rectangle around the ink of what Draw shows, relative to the picture's centre.
    PixelRect GetSymbolRect(int index) const;

    /// Writes all pictures as the library of a document.
    void Serialize(CKestArchive& archive) const;
    /// Adds the library of a document. Returns the index of its first picture, or 0 when it is
    /// empty or its image cannot be decoded.
    int ReadLibrary(CKestArchive& archive);

private:
    /// One bit per pixel, bit x of a row for column x.
    using Layer = std::array<uint32_t, kCellSize>;
    struct Picture {
        CSymbolCell cell;
        std::array<Layer, kLayerCount> layers{};
        PixelRect ink;
        mutable std::map<LayerColors, QImage> colored;
    };

    static Picture CutPicture(const RasterImage& strip, int column, const CSymbolCell& cell);
    static PixelRect ComputeInkRect(const Picture& picture);
    static QImage Colorize(const Picture& picture, const LayerColors& colors);
    const Picture* GetPicture(int index) const;
    /// As PNG; empty when there are no pictures.
    Bytes EncodeStrip() const;

    std::vector<Picture> m_pictures;
    /// The picture that each index shows. Real symbols begin at index 1.
    std::vector<int> m_arIndex{0};
};

}  // namespace kest
