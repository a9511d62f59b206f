#pragma once

#include <QColor>
#include <cstdint>

namespace kest {

/// A colour of the kit. Its packed form is 0xAABBGGRR; a "colour ref" is the same without alpha.
class NColor {
public:
    constexpr NColor() = default;
    constexpr NColor(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha = 255)
        : m_red(red), m_green(green), m_blue(blue), m_alpha(alpha) {}
    static NColor FromQColor(const QColor& color) {
        return NColor(color.red(), color.green(), color.blue(), color.alpha());
    }
    static NColor FromPacked(uint32_t packed);

    /// From components of 0 to 1, cut toward zero and held to the range.
    void SetFloat(float red, float green, float blue, float alpha);
    void SetPacked(uint32_t packed) { *this = FromPacked(packed); }
    uint32_t GetPacked() const { return uint32_t{m_alpha} << 24 | GetColorRef(); }
    uint32_t GetColorRef() const { return m_blue << 16 | m_green << 8 | m_red; }
    /// Always opaque: pens, brushes and text know no alpha.
    QColor ToQColor() const { return {m_red, m_green, m_blue}; }

    uint8_t GetRed() const { return m_red; }
    uint8_t GetGreen() const { return m_green; }
    uint8_t GetBlue() const { return m_blue; }
    uint8_t GetAlpha() const { return m_alpha; }
    bool operator==(const NColor&) const = default;

private:
    uint8_t m_red = 0;
    uint8_t m_green = 0;
    uint8_t m_blue = 0;
    uint8_t m_alpha = 255;
};

namespace ncolor {

inline constexpr NColor kRed(255, 0, 0);
inline constexpr NColor kYellow(255, 255, 0);
inline constexpr NColor kGreen(0, 128, 0);
inline constexpr NColor kNavy(0, 0, 128);
inline constexpr NColor kPurple(128, 0, 128);
inline constexpr NColor kBlack(0, 0, 0);
inline constexpr NColor kWhite(255, 255, 255);
inline constexpr NColor kLightGrey(200, 200, 200);
inline constexpr NColor kMagenta(200, 0, 200);

}  // namespace ncolor

/// Moves lightness and saturation by percentages of -100 to 100: toward the maximum when positive,
/// toward zero when negative. It works on truncated bytes, so it differs from QColor::lighter.
NColor AdjustColor(NColor color, int lightnessPercent, int saturationPercent);

}  // namespace kest
