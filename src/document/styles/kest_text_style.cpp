/*
 * Keeps the look of text, stores it in archives and builds a font from it on request. Heights come
 * in two forms, told apart by their sign, and CharacterHeight brings both to one positive
 * character height for files and fonts.
 */
#include "document/styles/kest_text_style.h"

#include <algorithm>
#include <cstdint>

#include <QFont>

#include "document/format/kest_archive.h"

namespace kest {
namespace {

constexpr int kDefaultPixelSize = 12;
/// Far beyond the editor's largest size; keeps a damaged style from stalling the font engine.
constexpr int64_t kMaxPixelSize = 1000;

// A line height of 16 gives 12, and -12 gives 12 as well. The 64-bit type leaves room for tripling
// or negating any int.
int64_t CharacterHeight(int64_t height) { return height > 0 ? height * 3 / 4 : -height; }

}  // namespace

CKestTextStyle::CKestTextStyle(LevelMask levels, ColorRef color, uint8_t flags, int height,
                               const QString& face, const QString& name)
    : m_crColor(color), m_nFlags(flags), m_nHeight(height), m_strFace(face) {
    m_strName = name;
    m_wLevelMask = levels;
}

void CKestTextStyle::Write(CKestArchive& archive) {
    const int64_t height = CharacterHeight(m_nHeight);
    // The style takes on the height that the file will hold, so it matches what a later Read gives
    // back.
    m_nHeight = static_cast<int>(-height);
    archive.Write(m_wLevelMask);
    archive.Write(m_crColor);
    archive.WriteString(m_strName);
    archive.WriteCount(height);
    archive.Write(m_nFlags);
    archive.WriteString(m_strFace);
}

void CKestTextStyle::Read(CKestArchive& archive) {
    m_wLevelMask = archive.Read<LevelMask>();
    m_crColor = archive.Read<ColorRef>();
    m_strName = archive.ReadString();
    m_nHeight = -ClampToInt32(archive.ReadCount());
    m_nFlags = archive.Read<uint8_t>();
    m_strFace = archive.ReadString();
}

int CKestTextStyle::Compare(const CKestStyle& other) const {
    return CompareBy(*this, other, [](const CKestTextStyle& style) {
        // Heights are compared as stored: 16 and -12 differ here, though both give a font of 12
        // pixels.
        return std::tie(style.m_crColor, style.m_nHeight, style.m_nFlags, style.m_strFace);
    });
}

QFont CKestTextStyle::GetFont() const {
    const int64_t size = std::min(CharacterHeight(m_nHeight), kMaxPixelSize);
    QFont font(m_strFace);
    // Qt needs a pixel size above 0. Height 0, or a line height of 1, which the division turns
    // into 0, falls back to 12.
    font.setPixelSize(size > 0 ? static_cast<int>(size) : kDefaultPixelSize);
    font.setBold(m_nFlags & kBold);
    font.setItalic(m_nFlags & kItalic);
    return font;
}

}  // namespace kest
