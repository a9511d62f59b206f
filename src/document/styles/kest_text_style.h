#pragma once

#include "document/color_ref.h"
#include "document/styles/kest_style.h"

class QFont;

namespace kest {

/// The style of text labels and street labels.
class CKestTextStyle final : public CKestStyle {
public:
    static constexpr uint8_t kBackdrop = 0x01;
    static constexpr uint8_t kItalic = 0x02;
    static constexpr uint8_t kBold = 0x04;

    CKestTextStyle() = default;
    CKestTextStyle(LevelMask levels, ColorRef color, uint8_t flags, int height, const QString& face,
                   const QString& name);

    /// Files know only character heights, so this turns a line height into one first.
    void Write(CKestArchive& archive) override;
    void Read(CKestArchive& archive) override;
    int Compare(const CKestStyle& other) const override;

    /// The font for the present fields. Qt shares the loaded faces, so nothing is kept here and
    /// the fields may be changed at any time.
    QFont GetFont() const;

    ColorRef m_crColor = 0;
    uint8_t m_nFlags = 0;
    /// In pixels: negative for the character height, positive for the height of a line.
    int m_nHeight = -12;
    QString m_strFace;
};

}  // namespace kest
