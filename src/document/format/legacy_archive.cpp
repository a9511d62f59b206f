/*
 * Decodes the numbers, strings, records and object lists of an archive, turning a failed read into
 * an ArchiveError instead of a made-up value. Reads share one position that moves forward, so
 * callers must ask for fields in stored order. ReadObjectList drives the lists: ReadClassTag
 * resolves the class ahead of each object, and the callback then consumes that object's fields.
 * The numbering carries over from one list to the next, so the lists of a file need the same
 * instance.
 */
#include "document/format/legacy_archive.h"

#include <cstdint>

#include "core/x_archive_tag.h"
#include "geo/datum_shifter.h"
#include "geo/geo_context.h"
#include "mapdata/map_level.h"
#include "platform/services/qt_text.h"

namespace kest {
namespace {

constexpr uint16_t kSchema = 1;
constexpr uint32_t kLongTimeFollows = 0x8000000A;
constexpr int kStoredLevels = 9;
constexpr LevelMask kLevelsBeyondStored = 0xFC00;
constexpr uint8_t kWidestSolidPen = 4;

}  // namespace

CGeoPoint CLegacyArchive::Degrees::ToNad83() const {
    CGeoPoint point = CGeoPoint::FromDegrees(-west, north);
    GetDatumShifter().ShiftPoint(point, DatumShift::kToNad83);
    return point;
}

QString CLegacyArchive::ReadString() { return FromCp1252(Checked(m_reader.ReadArchiveString())); }

int64_t CLegacyArchive::ReadTime() {
    const auto time = Read<uint32_t>();
    // The marker has its top bit set and would pass for a negative time, so it is tested before
    // the signed cast. Other values with that bit become times before 1970.
    return time == kLongTimeFollows ? Read<int64_t>() : static_cast<int32_t>(time);
}

// Braces evaluate from left to right, so the westward longitude is read first.
CLegacyArchive::Degrees CLegacyArchive::ReadDegrees() { return {Read<double>(), Read<double>()}; }

CGeoRect CLegacyArchive::ReadRect() {
    CGeoRect rect;
    rect.Serialize(
        Checked(m_reader.ReadSpan(CGeoRect::kSerializedSize)).first<CGeoRect::kSerializedSize>());
    return rect;
}

LevelMask CLegacyArchive::ReadLevels() {
    LevelMask levels = 0;
    for (int level = 1; level <= kStoredLevels; ++level) {
        if (Read<uint16_t>() != 0) levels |= LevelBit(level);
    }
    // Flags are stored for levels 1 to 9 only. The one for 9 also stands for bits 10 to 15.
    return levels & LevelBit(kStoredLevels) ? levels | kLevelsBeyondStored : levels;
}

PixelRect CLegacyArchive::ReadPixelExtent() {
    return {Read<int16_t>(), Read<int16_t>(), Read<int16_t>(), Read<int16_t>()};
}

CLegacyArchive::Pen CLegacyArchive::ReadPen() {
    const auto width = static_cast<uint8_t>(Read<uint16_t>());
    // Widths 0 to 4 are solid; a stored 6 gives a dotted line of width 2.
    if (width <= kWidestSolidPen) return {width, false};
    return {static_cast<uint8_t>(width - kWidestSolidPen), true};
}

void CLegacyArchive::SkipMapLevel() {
    if (!MapLevel().Serialize(m_reader)) throw ArchiveError();
}

std::string CLegacyArchive::ReadClassTag() {
    const auto shortTag = Read<uint16_t>();
    if (shortTag == archive_tag::kNewClassMarker) {
        if (Read<uint16_t>() != kSchema) throw ArchiveError(ArchiveError::Cause::BadSchema);
        return m_numbered.emplace_back(Checked(m_reader.ReadText(Read<uint16_t>())));
    }
    const uint32_t tag = archive_tag::Widen(shortTag, [this] { return Read<uint32_t>(); });
    // A number that belongs to an object, or 0, yields an empty name, which ReadObjectList refuses
    // as the wrong class.
    const uint32_t number = tag & ~archive_tag::kClassBit;
    // Without the bit it would be a second mention of one object, which no list can own twice.
    if (!(tag & archive_tag::kClassBit) || number >= m_numbered.size()) throw ArchiveError();
    return m_numbered[number];
}

void CLegacyArchive::ReadObjectList(std::string_view className,
                                    const std::function<void()>& readRecord) {
    // The count is not checked against the bytes left, so that a file cut short gives what it has.
    const auto shortCount = Read<uint16_t>();
    // 65535 is an escape: the real count follows in 32 bits.
    const uint32_t count = shortCount == UINT16_MAX ? Read<uint32_t>() : shortCount;
    for (uint32_t i = 0; i < count; ++i) {
        if (ReadClassTag() != className) throw ArchiveError();
        // The object takes its number before its fields are read. In a first list the class is 1
        // and its objects 2 and 3, so the next new class is 4. Without this entry, later tags
        // would name the wrong class.
        m_numbered.emplace_back();
        readRecord();
    }
}

}  // namespace kest
