/*
 * Measures and draws a text label centred on its point. CalcTextExtent measures the text with the
 * fonts at hand and sets the display rectangle; CalcDisplayBounds alone goes by the extent already
 * stored, which may have come from a file. Draw keeps its own box, font and pixels, and renews
 * them when the text or the style has changed.
 */
#include "document/objects/kest_text.h"

#include <cstdint>

#include <QFontMetrics>

#include "document/format/kest_archive.h"
#include "document/format/legacy_archive.h"
#include "document/objects/painter_state.h"
#include "document/styles/kest_style_table.h"

namespace kest {
namespace {

constexpr int kMarginX = 5;
constexpr int kMarginY = 2;
constexpr int kLightestBoldWeight = 600;

// The box reaches equally far from the centre on opposite sides. An italic text of 41 by 16 pixels
// gets a half height of 8 + 2 = 10, a slant of 10 / 8 = 1 and a half width of 20 + 5 + 1 = 26.
PixelRect MeasureBox(const QString& text, const CKestTextStyle& style) {
    const QSize size = QFontMetrics(style.GetFont()).size(Qt::TextSingleLine, text);
    const int halfHeight = size.height() / 2 + kMarginY;
    const int slant = style.m_nFlags & CKestTextStyle::kItalic ? halfHeight / 8 : 0;
    const int halfWidth = size.width() / 2 + kMarginX + slant;
    return {-halfWidth, -halfHeight, halfWidth, halfHeight};
}

}  // namespace

CKestText::CKestText(CGeoPoint position, const QString& text, CKestTextStyle* style)
    : CKestObject(KestObjectType::Text), m_strText(text), m_pStyle(style) {
    SetPosition(position);
    // A placeholder of one pixel until CalcTextExtent measures the text.
    m_rcPixelExtent = {0, 0, 1, 1};
}

void CKestText::CalcTextExtent(int unitsPerPixelY, int unitsPerPixelX, double zoom) {
    if (m_pStyle) m_rcPixelExtent = MeasureBox(m_strText, *m_pStyle);
    CalcDisplayBounds(unitsPerPixelY, unitsPerPixelX, zoom);
}

void CKestText::Draw(QPainter& painter, int x, int y) const {
    const CKestTextStyle& style = *m_pStyle;
    // Lists what the kept picture depends on. A new style field that changes the drawing has to be
    // added here, or the label keeps its old look.
    const Look look{m_strText, style.m_strFace, style.m_nHeight, style.m_nFlags, style.m_crColor};
    if (look != m_look) {
        m_look = look;
        // Measured here rather than taken from the stored extent, which may come from a machine
        // with other fonts.
        m_box = MeasureBox(m_strText, style);
        m_font = style.GetFont();
        m_pixels.Forget();
    }
    const QRect box = m_box.ToQRect();
    // Glyphs of a slanted or unusual face may reach beyond the measured box.
    const int reach = box.height() / 2 + 1;
    const QRect bounds = box.adjusted(-reach, -reach, reach, reach);
    const PainterAt at(painter);
    m_pixels.Draw(painter, {x, y}, bounds, [&](QPainter& target) {
        // The backdrop goes first, as it would otherwise cover the text.
        if (look.flags & CKestTextStyle::kBackdrop) DrawBackdrop(target, box);
        target.setFont(m_font);
        target.setPen(ColorFromRef(look.color));
        target.drawText(box, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip, look.text);
    });
}

void CKestText::WriteKso(CKestArchive& archive) const {
    archive.WritePoint(GetPosition());
    const auto& [left, top, right, bottom] = m_rcPixelExtent;
    for (const int32_t edge : {left, top, right, bottom}) archive.Write(edge);
    archive.WriteString(m_strText);
}

void CKestText::ReadKso(CKestArchive& archive) {
    SetPosition(archive.ReadPoint());
    auto& [left, top, right, bottom] = m_rcPixelExtent;
    for (int* edge : {&left, &top, &right, &bottom}) *edge = archive.Read<int32_t>();
    m_strText = archive.ReadString();
}

void CKestText::Serialize(CLegacyArchive& archive) {
    const LevelMask levels = archive.ReadLevels();
    const auto color = archive.Read<ColorRef>();
    SetPosition(archive.ReadPosition());
    m_rcPixelExtent = archive.ReadPixelExtent();
    m_strText = archive.ReadString();

    const QString face = archive.ReadString();
    const int height = archive.Read<int16_t>();
    // Bold is derived from the stored weight: 700 sets the flag, 400 does not.
    uint8_t flags = archive.Read<int16_t>() >= kLightestBoldWeight ? CKestTextStyle::kBold : 0;
    // Bytes that are not used still have to be passed over, or the fields after them would be read
    // from the wrong place.
    archive.Skip(3 * sizeof(uint16_t));
    if (archive.Read<uint8_t>() != 0) flags |= CKestTextStyle::kItalic;
    archive.Skip(7);
    if (archive.Read<uint16_t>() != 0) flags |= CKestTextStyle::kBackdrop;
    m_pStyle = GetStyleTable().AddTextStyle(levels, color, flags, height, face);
}

}  // namespace kest
