/*
 * Encodes and decodes the basic values of a document file and keeps its chain of sections. Each
 * section starts with a tag and the offset of the next header, and a link of 0 ends the chain.
 * When writing, BeginSection fills in the link of the section before; when reading, the
 * constructor walks the whole chain once, and FindSection then jumps to a body, which has to
 * happen before its values are read.
 */
#include "document/format/kest_archive.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_set>

#include "document/format/stored_path.h"
#include "platform/services/qt_text.h"

namespace kest {
namespace {

// These two values of the first byte announce a longer count, so the largest count that fits into
// one byte is 253.
constexpr uint8_t kWordFollows = 0xFE;
constexpr uint8_t kDwordFollows = 0xFF;
constexpr uint32_t kSectionKindMask = 0xFFFF0000;
constexpr size_t kLinkOffset = 4;

}  // namespace

CKestArchive::CKestArchive(ByteSpan file) : m_reader(file) { ReadChain(file); }

// Takes the shortest of three forms: 253 needs one byte, 254 needs a marker and two bytes, 65,536
// a marker and four.
void CKestArchive::WriteCount(size_t count) {
    if (count < kWordFollows) {
        Write(static_cast<uint8_t>(count));
    } else if (count <= UINT16_MAX) {
        Write(kWordFollows);
        Write(static_cast<uint16_t>(count));
    } else {
        Write(kDwordFollows);
        Write(static_cast<uint32_t>(count));
    }
}

void CKestArchive::WriteBlock(ByteSpan bytes) {
    WriteCount(bytes.size());
    WriteBytes(bytes);
}

void CKestArchive::WriteByteArray(const QByteArray& bytes) { WriteBlock(BytesOf(bytes)); }

void CKestArchive::WriteString(const QString& text) {
    const std::string stored = ToCp1252(text);
    // Converting back shows whether a letter was lost: the result then differs from the text
    // given.
    if (FromCp1252(stored) != text && !m_lossyTexts.contains(text)) m_lossyTexts << text;
    WriteBlock(AsBytes(stored));
}

void CKestArchive::WritePath(const QString& path) { WriteBlock(AsBytes(PathToStored(path))); }

void CKestArchive::WriteFixedString(const QString& text, size_t width) {
    m_writer.WriteFixedText(ToCp1252(text), width);
}

// The file holds y with its sign turned, and ReadPoint turns it back: -5 is stored as 5.
void CKestArchive::WritePoint(CGeoPoint point) {
    Write<int32_t>(point.x);
    Write<int32_t>(-point.y);
}

void CKestArchive::BeginSection(KsoSection tag) {
    const size_t header = m_writer.Size();
    // An offset of 0 means no section yet, which works because the header block comes first in the
    // file. With sections at 512 and 700, beginning the second writes 700 at offset 516.
    if (m_lastHeader != 0) m_writer.PatchU32(m_lastHeader + kLinkOffset, header);
    Write(static_cast<uint32_t>(tag));
    // Stays 0 in the last section and so ends the chain.
    Write<uint32_t>(0);
    m_lastHeader = header;
}

uint32_t CKestArchive::ReadCount() {
    const auto first = Read<uint8_t>();
    if (first == kWordFollows) return Read<uint16_t>();
    return first == kDwordFollows ? Read<uint32_t>() : first;
}

size_t CKestArchive::ReadRecordCount(size_t recordSize) {
    return Checked(m_reader.CheckCount(ReadCount(), recordSize));
}

ByteSpan CKestArchive::ReadBlock() { return Checked(m_reader.ReadSpan(ReadCount())); }

QByteArray CKestArchive::ReadByteArray() { return ToByteArray(ReadBlock()); }

QString CKestArchive::ReadString() { return FromCp1252(AsText(ReadBlock())); }

QString CKestArchive::ReadNames() {
    const QString first = ReadString();
    const QString second = ReadString();
    return second.isEmpty() ? first : second;
}

QString CKestArchive::ReadPath() { return PathFromStored(AsText(ReadBlock())); }

QString CKestArchive::ReadFixedString(size_t width) {
    return FromCp1252(Checked(m_reader.ReadFixedText(width)));
}

CGeoPoint CKestArchive::ReadPoint() {
    // Widened to 64 bits before the sign is turned, since the lowest 32-bit value has no positive
    // counterpart.
    const int64_t longitude = Read<int32_t>();
    const int64_t latitude = Read<int32_t>();
    return {longitude, -latitude};
}

// Uses a reader of its own, so m_reader is not moved.
void CKestArchive::ReadChain(ByteSpan file) {
    ByteReader reader(file);
    std::unordered_set<size_t> seen;
    for (size_t header = kHeaderSize; header != 0;) {
        reader.Seek(header);
        const uint32_t tag = reader.ReadU32();
        const uint32_t next = reader.ReadU32();
        // A header met twice, such as a link from 700 back to 512, would loop for ever. Returning
        // here keeps the sections found so far and leaves m_chainIntact false.
        if (!reader.Ok() || !seen.insert(header).second) return;
        m_sections.push_back({tag, reader.Position()});
        header = next;
    }
    m_chainIntact = true;
}

bool CKestArchive::FindSection(KsoSection section) {
    const auto wanted = static_cast<uint32_t>(section);
    // Any version of a section will do, except that the notes and their extras differ only there.
    const bool ofNotes = section == KsoSection::Notes || section == KsoSection::NoteExtras;
    const uint32_t mask = ofNotes ? UINT32_MAX : kSectionKindMask;
    // XOR leaves the bits in which two tags differ. A stored 0x30100 matches SymbolStyles, as the
    // difference 0x100 lies outside the mask; 0x90200 does not match Notes, where all bits count.
    // Of several matches the first in the chain is taken.
    const auto found = std::ranges::find_if(
        m_sections, [&](const Section& each) { return ((each.tag ^ wanted) & mask) == 0; });
    return found != m_sections.end() && m_reader.Seek(found->body);
}

}  // namespace kest
