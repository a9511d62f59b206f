#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "views/canvas/street_layer.h"
#include "views/streets/street_records.h"

namespace kest {

class ByteReader;
class CKestFile;

/// Where the data of one section lies in the tile's file.
struct CStreetOverlaySection {
    uint32_t m_nRecords = 0;
    int64_t m_nOffset = 0;
    uint32_t m_nSize = 0;  ///< 0 when there is no such section.
};

/// The streets of one map sheet. Only the selected variant of each section is in memory.
class CStreetOverlayTile {
public:
    /// Reads the tile that starts at `offset`. False when it is no tile, or has no section.
    bool Load(const CKestFile& file, int64_t offset, const StreetVariants& variants);
    /// Selects other variants, and reads those that differ. What cannot be read stays empty.
    void LoadSections(const StreetVariants& variants);

    const CGeoRect& GetBounds() const { return m_rcBounds; }
    /// The bits of those of its 4 x 4 cells that meet `area`.
    uint16_t GetCellMask(const CGeoRect& area) const;

    /// Fixes where the tile is drawn, given that `area` shows at `pixels`.
    void Place(const CGeoRect& area, const PixelRect& pixels);
    /// These draw the records that touch a cell of `cellMask`.
    void DrawLines(QPainter& painter, uint16_t cellMask, double printScale) const;
    void DrawLabels(QPainter& painter, uint16_t cellMask) const;

    /// The name of a street within four pixels, as last placed; empty if there is none.
    QString GetStreetNameAt(CGeoPoint point) const;

private:
    enum Section { kNames, kLines, kLabels, kSectionCount };
    static constexpr int kVariantCount = 2;

    bool ReadHeader(ByteReader& reader, uint32_t& entryCount);
    bool ReadSectionTable(ByteReader& reader, int64_t tileOffset, int64_t fileLength);
    void ReadSections(const CKestFile& file, const StreetVariants& variants);
    CStreetOverlaySection FindSection(Section section, int variant) const;

    /// How much larger than its design the variant shows.
    double GetZoom(int variant) const;
    QPoint ToPixels(QPoint local) const;
    QPoint ToLocal(int64_t x, int64_t y) const;
    QString GetName(size_t offset, size_t length) const;

    QString m_strPath;
    CGeoRect m_rcBounds;
    bool m_bNamesAreText = false;
    std::array<int32_t, kVariantCount> m_nDesignScale{};  ///< Geographic units per pixel.
    CStreetOverlaySection m_sections[kSectionCount][kVariantCount];

    StreetVariants m_nSelected;
    std::string m_strNames;  ///< Windows-1252, a name a line.
    std::vector<StreetLine> m_lines;
    std::vector<StreetLabel> m_labels;

    PixelRect m_rcPixels;
    int m_nUnitsPerPixelX = 0;
    int m_nUnitsPerPixelY = 0;
};

}  // namespace kest
