#pragma once

#include "document/color_ref.h"
#include "document/styles/kest_style.h"

namespace kest {

/// What the styles of freehand routes and of direction lines have in common: a pen.
class CKestLineStyle : public CKestStyle {
public:
    static constexpr uint8_t kDotted = 0x01;
    /// Only direction lines have arrowheads.
    static constexpr uint8_t kArrowheads = 0x02;

    CKestLineStyle() = default;
    CKestLineStyle(LevelMask levels, ColorRef color, uint8_t width, uint8_t lineFlags,
                   const QString& name);

    void Write(CKestArchive& archive) override;
    void Read(CKestArchive& archive) override;
    int Compare(const CKestStyle& other) const override;

    /// How many pixels the pen reaches to either side of the line.
    int GetHalfWidth() const { return (m_nWidth + 1) / 2; }

    ColorRef m_crColor = 0;
    /// In pixels at magnification 1.
    uint8_t m_nWidth = 1;
    uint8_t m_nLineFlags = 0;
};

/// The style of freehand routes.
class CKestRouteStyle final : public CKestLineStyle {
public:
    using CKestLineStyle::CKestLineStyle;

    void Write(CKestArchive& archive) override;
    void Read(CKestArchive& archive) override;
};

/// The style of direction lines and GPS routes.
class CKestAzimuthStyle final : public CKestLineStyle {
public:
    using CKestLineStyle::CKestLineStyle;
};

}  // namespace kest
