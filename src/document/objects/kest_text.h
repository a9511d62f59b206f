#pragma once

#include "document/objects/kest_object.h"
#include "document/objects/pixel_picture.h"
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

private:
    /// What the picture shows: the text and every value of the style that changes its look.
    struct Look {
        bool operator==(const Look&) const = default;
        QString text;
        QString face;
        int height = 0;
        uint8_t flags = 0;
        ColorRef color = 0;
    };

    mutable Look m_look;
    mutable QFont m_font;
    mutable PixelRect m_box;
    mutable CPixelPicture m_pixels;
};

}  // namespace kest
