/*
 * Turns the sections of a street tile into lines and labels. Line records vary in length, so each
 * one tells how many bytes its points take; label records share one size, worked out from the
 * section's size and the record count.
 */
#include "views/streets/street_records.h"

#include <utility>

#include "platform/base/byte_reader.h"

namespace kest {
namespace {

constexpr size_t kSmallestRecord = 12;
constexpr int8_t kAbsolutePointMark = 127;

// The braces fix the order of the two reads, x before y; the arguments of an ordinary call could
// be read in either order.
QPoint ReadPoint(ByteReader& reader) { return {reader.ReadI16(), reader.ReadI16()}; }

// After an absolute first point, each point is a step of two signed bytes, unless the first byte
// is 127: then a whole point follows.
std::vector<QPoint> ReadPoints(ByteReader reader, size_t count) {
    std::vector<QPoint> points{ReadPoint(reader)};
    while (points.size() < count && reader.Ok()) {
        const int8_t dx = reader.ReadI8();
        const QPoint point = dx == kAbsolutePointMark ? ReadPoint(reader)
                                                      : points.back() + QPoint(dx, reader.ReadI8());
        points.emplace_back(static_cast<int16_t>(point.x()), static_cast<int16_t>(point.y()));
    }
    return reader.Ok() ? points : std::vector<QPoint>();
}

}  // namespace

std::vector<StreetLine> DecodeStreetLines(ByteSpan section) {
    std::vector<StreetLine> lines;
    for (ByteReader reader(section); reader.Remaining() >= kSmallestRecord;) {
        StreetLine line{reader.ReadU16(), reader.ReadU16(), reader.ReadU8()};
        const size_t pointCount = reader.ReadU16();
        line.points = ReadPoints(reader.ReadBlock(reader.ReadU32()), pointCount);
        if (line.points.size() >= 2) lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<StreetLabel> DecodeStreetLabels(ByteSpan section, uint32_t recordCount) {
    // Records may be longer than the fields read: 160 bytes for 10 records make steps of 16, of
    // which 12 are read.
    if (recordCount == 0 || section.size() / recordCount < kSmallestRecord) return {};
    std::vector<StreetLabel> labels;
    for (size_t i = 0; i < recordCount; ++i) {
        ByteReader reader(section.subspan(i * (section.size() / recordCount)));
        const StreetLabel label{reader.ReadU16(), reader.ReadU16(), reader.ReadU8(),
                                reader.ReadU8(),  reader.ReadI16(), ReadPoint(reader)};
        if (label.nameOffset != kNoStreetName && label.nameLength > 0) labels.push_back(label);
    }
    return labels;
}

}  // namespace kest
