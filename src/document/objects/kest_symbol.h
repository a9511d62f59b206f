#pragma once

#include "document/objects/kest_object.h"
#include "document/styles/kest_symbol_style.h"

namespace kest {

/// A picture of the symbol library, centred on a point.
class CKestSymbol final : public CKestObject {
public:
    CKestSymbol() : CKestObject(KestObjectType::Symbol) {}
    CKestSymbol(CGeoPoint position, CKestSymbolStyle* style);

    /// Also takes the pixel extent from the style, whose picture may have been changed.
    void CalcDisplayBounds(int unitsPerPixelY, int unitsPerPixelX, double zoom) override;
    void Draw(QPainter& painter, int x, int y) const;
    LevelMask GetLevelMask() const override { return LevelsOf(m_pStyle); }

    /// What follows the folder and style numbers in a record. Reading needs the style set.
    void ReadKso(CKestArchive& archive);
    void WriteKso(CKestArchive& archive) const;
    /// Reads the record of an older document.
    void Serialize(CLegacyArchive& archive);

    StyleRef<CKestSymbolStyle> m_pStyle;
};

}  // namespace kest
