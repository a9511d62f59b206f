#include "handheld/palmbridge/package/note_photos.h"

#include <functional>

#include "handheld/palmbridge/errors.h"

namespace kest::palmbridge {
namespace {

constexpr size_t kLargestPhoto = 63991;
constexpr size_t kPositionLevelsAndFlags = 8 + 2 + 1;

void CopyCounted(ByteReader& in, ByteWriter& out, int times) {
    for (int i = 0; i < times; ++i) WriteCounted(out, ReadCounted(in));
}

/// Copies a note list, and leaves each note's photo to `rewritePhoto`.
Bytes RewriteNotes(ByteSpan notes,
                   const std::function<void(ByteReader&, ByteWriter&)>& rewritePhoto) {
    ByteReader in(notes);
    ByteWriter out;
    const size_t count = in.CheckCount(ReadCounted(in), kPositionLevelsAndFlags);
    WriteCounted(out, count);
    for (size_t i = 0; i < count; ++i) {
        CopyCounted(in, out, 1);
        out.WriteBytes(in.ReadSpan(kPositionLevelsAndFlags));
        for (int text = 0; text < 3; ++text) WriteCountedBlock(out, ReadCountedBlock(in));
        CopyCounted(in, out, 2);
        rewritePhoto(in, out);
        CopyCounted(in, out, 2);
    }
    RequireWhole(in);
    return out.Take();
}

ByteSpan FindPhoto(const std::vector<CPackageRecord>& records, uint32_t id) {
    for (const CPackageRecord& record : records) {
        ByteReader reader(record.data);
        if (id == 0 || record.kind != RecordKind::Photo || reader.ReadU32() != id) continue;
        const ByteSpan photo = ReadCountedBlock(reader);
        RequireWhole(reader);
        return photo;
    }
    return {};
}

}  // namespace

Bytes PhotoExporter::MovePhotosOutOf(ByteSpan notes) {
    return RewriteNotes(notes, [this](ByteReader& in, ByteWriter& out) {
        const ByteSpan jpeg = ReadCountedBlock(in);
        if (jpeg.empty()) return out.WriteFill(2 * sizeof(uint32_t));
        out.WriteU32(AddRecord(CPalmImage(".jpg", jpeg).ToPalmBitmap(m_colors, Density::Standard)));
        out.WriteU32(AddRecord(jpeg));
    });
}

uint32_t PhotoExporter::AddRecord(ByteSpan photo) {
    if (photo.size() > kLargestPhoto) throw CMiscException("Photo in Note is larger than 64K.");
    ByteWriter data;
    data.WriteU32(++m_lastId);
    WriteCountedBlock(data, photo);
    m_records.push_back({RecordKind::Photo, 0, data.Take()});
    return m_lastId;
}

Bytes PutPhotosBackInto(ByteSpan notes, const std::vector<CPackageRecord>& records) {
    return RewriteNotes(notes, [&](ByteReader& in, ByteWriter& out) {
        in.ReadU32();  // The bitmap's id.
        WriteCountedBlock(out, FindPhoto(records, in.ReadU32()));
    });
}

}  // namespace kest::palmbridge
