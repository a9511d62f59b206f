#pragma once

#include "document/objects/kest_object.h"
#include "document/styles/kest_text_style.h"

namespace kest {

/// One line of text, centred on a point.
class CKestText final : public CKestObject {
public:
    CKestText() : CKestObject(KestObjectType::Text) {}
    /// The label takes up one pixel until CalcTextExtent has measured it.
    CKestText(CGeoPoint position, const QString& text, CKestTextStyle* style);

    /// Measures the text in the style's font, then calculates the display bounds.
    void CalcTextExtent(int unitsPerPixelY, int unitsPerPixelX, double zoom);
    void Draw(QPainter& painter, int x, int y) const;
    LevelMask GetLevelMask() const override { return LevelsOf(m_pStyle); }

    /// What follows the folder and style numbers in a record.
    void ReadKso(CKestArchive& archive);
    void WriteKso(CKestArchive& archive) const;
    /// Reads the record of an older document.
    void Serialize(CLegacyArchive& archive);

    QString m_strText;
    StyleRef<CKestTextStyle> m_pStyle;
};

}  // namespace kest
