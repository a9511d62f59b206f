#include "document/objects/kest_text.h"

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
    m_rcPixelExtent = {0, 0, 1, 1};
}

void CKestText::CalcTextExtent(int unitsPerPixelY, int unitsPerPixelX, double zoom) {
    if (m_pStyle) m_rcPixelExtent = MeasureBox(m_strText, *m_pStyle);
    CalcDisplayBounds(unitsPerPixelY, unitsPerPixelX, zoom);
}

void CKestText::Draw(QPainter& painter, int x, int y) const {
    const PainterAt at(painter, {x, y});
    // Measured afresh: the stored extent may come from a machine with other fonts.
    const QRect box = MeasureBox(m_strText, *m_pStyle).ToQRect();
    if (m_pStyle->m_nFlags & CKestTextStyle::kBackdrop) DrawBackdrop(painter, box);
    painter.setFont(m_pStyle->GetFont());
    painter.setPen(ColorFromRef(m_pStyle->m_crColor));
    painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip, m_strText);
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
    uint8_t flags = archive.Read<int16_t>() >= kLightestBoldWeight ? CKestTextStyle::kBold : 0;
    archive.Skip(3 * sizeof(uint16_t));
    if (archive.Read<uint8_t>() != 0) flags |= CKestTextStyle::kItalic;
    archive.Skip(7);
    if (archive.Read<uint16_t>() != 0) flags |= CKestTextStyle::kBackdrop;
    m_pStyle = GetStyleTable().AddTextStyle(levels, color, flags, height, face);
}

}  // namespace kest
