/*
 * Places a library picture at a point, with its size and look taken from a style. The style must
 * be set before drawing, before ReadKso and before the display bounds are calculated, since all
 * three use it directly; Serialize sets it itself.
 */
#include "document/objects/kest_symbol.h"

#include <cstdint>

#include "document/format/kest_archive.h"
#include "document/format/legacy_archive.h"
#include "document/styles/kest_style_table.h"

namespace kest {
namespace {

/// Older documents number the 48 built-in pictures from 301.
int SymbolIndexOf(int legacyNumber) {
    // 301 gives picture 1 and 348 gives picture 48; any other number falls back to picture 1.
    return legacyNumber > 300 && legacyNumber < 349 ? legacyNumber - 300 : 1;
}

}  // namespace

CKestSymbol::CKestSymbol(CGeoPoint position, CKestSymbolStyle* style)
    : CKestObject(KestObjectType::Symbol), m_pStyle(style) {
    SetPosition(position);
    m_rcPixelExtent = style->GetSymbolRect();
}

void CKestSymbol::CalcDisplayBounds(int unitsPerPixelY, int unitsPerPixelX, double zoom) {
    m_rcPixelExtent = m_pStyle->GetSymbolRect();
    CKestObject::CalcDisplayBounds(unitsPerPixelY, unitsPerPixelX, zoom);
}

void CKestSymbol::Draw(QPainter& painter, int x, int y) const { m_pStyle->Draw(painter, x, y); }

void CKestSymbol::WriteKso(CKestArchive& archive) const { archive.WritePoint(GetPosition()); }

void CKestSymbol::ReadKso(CKestArchive& archive) {
    SetPosition(archive.ReadPoint());
    m_rcPixelExtent = m_pStyle->GetSymbolRect();
}

void CKestSymbol::Serialize(CLegacyArchive& archive) {
    const LevelMask levels = archive.ReadLevels();
    const auto color = archive.Read<ColorRef>();
    SetPosition(archive.ReadPosition());
    // Holds until the next CalcDisplayBounds, which takes the extent from the style instead.
    m_rcPixelExtent = archive.ReadPixelExtent();
    const int index = SymbolIndexOf(archive.Read<uint16_t>());
    m_pStyle = GetStyleTable().AddSymbolStyle(levels, {0, 0, 0, color}, index);
}

}  // namespace kest
