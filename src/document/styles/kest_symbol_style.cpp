/*
 * Stores a symbol's look as a picture index and layer colours, and fetches the picture itself from
 * the current style table. That table must therefore exist whenever a style is written, compared
 * or drawn.
 */
#include "document/styles/kest_symbol_style.h"

#include <utility>

#include "document/format/kest_archive.h"
#include "document/styles/kest_style_table.h"

namespace kest {
namespace {

const CSymbolImageList& Pictures() { return GetStyleTable().m_imgSymbols; }

}  // namespace

CKestSymbolStyle::CKestSymbolStyle(LevelMask levels, const LayerColors& colors, int symbolIndex,
                                   const QString& name)
    : m_crLayer(colors), m_nSymbolIndex(symbolIndex) {
    m_strName = name;
    m_wLevelMask = levels;
}

void CKestSymbolStyle::Write(CKestArchive& archive) {
    archive.Write(m_wLevelMask);
    archive.WriteString(m_strName);
    // The file gets the picture's id rather than its index, which holds only within this table.
    archive.WriteCount(Pictures().GetSymbolId(m_nSymbolIndex));
    for (const ColorRef color : m_crLayer) archive.Write(color);
}

void CKestSymbolStyle::Read(CKestArchive& archive) {
    m_wLevelMask = archive.Read<LevelMask>();
    m_strName = archive.ReadString();
    const int64_t number = archive.ReadCount();
    // File numbers count from 1 within the document's library: with a base of 48, number 3 becomes
    // index 50. Number 0 selects picture 0 whatever the base.
    m_nSymbolIndex = number == 0 ? 0 : ClampToInt32(GetStyleTable().GetSymbolBase() + number - 1);
    for (ColorRef& color : m_crLayer) color = archive.Read<ColorRef>();
}

int CKestSymbolStyle::Compare(const CKestStyle& other) const {
    return CompareBy(*this, other, [](const CKestSymbolStyle& style) {
        // The id is computed, so the key is a pair of values rather than a tie of references.
        return std::pair(style.m_crLayer, Pictures().GetSymbolId(style.m_nSymbolIndex));
    });
}

PixelRect CKestSymbolStyle::GetSymbolRect() const {
    return Pictures().GetSymbolRect(m_nSymbolIndex);
}

void CKestSymbolStyle::Draw(QPainter& painter, int x, int y) const {
    // Colours are supplied at drawing time, so the red and the yellow diamond can share one
    // picture.
    Pictures().Draw(painter, x, y, m_nSymbolIndex, m_crLayer);
}

}  // namespace kest
