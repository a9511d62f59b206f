#pragma once

#include "document/styles/kest_style.h"
#include "document/styles/symbol_image_list.h"

namespace kest {

/// The style of symbols and waypoints: a picture of the style table and its colours.
class CKestSymbolStyle final : public CKestStyle {
public:
    /// The layer that the style editor and the preferences colour; the others stay black.
    static constexpr size_t kFillLayer = 3;

    CKestSymbolStyle() = default;
    CKestSymbolStyle(LevelMask levels, const LayerColors& colors, int symbolIndex,
                     const QString& name);

    void Write(CKestArchive& archive) override;
    void Read(CKestArchive& archive) override;
    /// Two indexes that show the same picture are equal.
    int Compare(const CKestStyle& other) const override;

    /// The ink of the picture, relative to its centre.
    PixelRect GetSymbolRect() const;
    /// Draws the picture centred on (x, y).
    void Draw(QPainter& painter, int x, int y) const;

    LayerColors m_crLayer{};
    int m_nSymbolIndex = 0;
};

}  // namespace kest
