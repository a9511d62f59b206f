/*
 * Stores and compares the line styles that routes and azimuths share. A route record is the common
 * line record followed by two unused counts.
 */
#include "document/styles/line_styles.h"

#include <cstdint>

#include "document/format/kest_archive.h"

namespace kest {
namespace {

constexpr int kReservedRouteCounts = 2;

}  // namespace

CKestLineStyle::CKestLineStyle(LevelMask levels, ColorRef color, uint8_t width, uint8_t lineFlags,
                               const QString& name)
    : m_crColor(color), m_nWidth(width), m_nLineFlags(lineFlags) {
    // Inherited fields are set in the body, since an initialiser list can name only the class's
    // own members and its bases.
    m_strName = name;
    m_wLevelMask = levels;
}

void CKestLineStyle::Write(CKestArchive& archive) {
    archive.Write(m_wLevelMask);
    archive.Write(m_crColor);
    archive.WriteString(m_strName);
    archive.Write(m_nWidth);
    archive.Write(m_nLineFlags);
}

// The fields carry no tags, so the order must stay that of Write.
void CKestLineStyle::Read(CKestArchive& archive) {
    m_wLevelMask = archive.Read<LevelMask>();
    m_crColor = archive.Read<ColorRef>();
    m_strName = archive.ReadString();
    m_nWidth = archive.Read<uint8_t>();
    m_nLineFlags = archive.Read<uint8_t>();
}

int CKestLineStyle::Compare(const CKestStyle& other) const {
    // CompareBy casts `other` to a line style, so both must be of one kind.
    return CompareBy(*this, other, [](const CKestLineStyle& style) {
        return std::tie(style.m_crColor, style.m_nWidth, style.m_nLineFlags);
    });
}

void CKestRouteStyle::Write(CKestArchive& archive) {
    CKestLineStyle::Write(archive);
    for (int i = 0; i < kReservedRouteCounts; ++i) archive.WriteCount(0);
}

void CKestRouteStyle::Read(CKestArchive& archive) {
    CKestLineStyle::Read(archive);
    // The values are dropped but must be consumed, or the next style would start reading at them.
    for (int i = 0; i < kReservedRouteCounts; ++i) archive.ReadCount();
}

}  // namespace kest
