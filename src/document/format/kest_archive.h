#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "document/format/archive_error.h"
#include "geo/geo_point.h"
#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"

namespace kest {

/// The tags of a document's sections. The low half is the version of a section's layout.
enum class KsoSection : uint32_t {
    General = 0x00000,
    Folders = 0x10000,
    SymbolLibrary = 0x20000,
    SymbolStyles = 0x30000,
    Symbols = 0x40000,
    RouteStyles = 0x50000,
    Routes = 0x60000,
    TextStyles = 0x70000,
    Texts = 0x80000,
    Notes = 0x90000,
    NoteExtras = 0x90200,
    MapData = 0xA0000,
    AzimuthStyles = 0xB0000,
    Azimuths = 0xC0000,
    Waypoints = 0xE0000,
    GpsRoutes = 0xF0000,
};

/// The encodings and the section chain of a map document (docs/formats/map_document.md), in
/// memory. A read that passes the end of the bytes throws ArchiveError.
class CKestArchive {
public:
    /// The block in front of the first section.
    static constexpr size_t kHeaderSize = 512;
    /// The fixed fields of the general section.
    static constexpr size_t kRegionCodeWidth = 4;
    static constexpr size_t kTextFieldWidth = 64;

    /// For writing.
    CKestArchive() = default;
    /// For reading `file`, which must outlive the archive.
    explicit CKestArchive(ByteSpan file);

    template <Number T>
    void Write(T value) {
        m_writer.Write(value);
    }
    /// Room for `size` bytes in all, so that a large document grows its buffer once.
    void Reserve(size_t size) { m_writer.Reserve(size); }
    void WriteBytes(ByteSpan bytes) { m_writer.WriteBytes(bytes); }
    void WriteCount(size_t count);
    /// A count, then that many bytes.
    void WriteBlock(ByteSpan bytes);
    void WriteByteArray(const QByteArray& bytes);
    /// A block of Windows-1252 text.
    void WriteString(const QString& text);
    /// A block of what PathToStored gives.
    void WritePath(const QString& path);
    void WriteFixedString(const QString& text, size_t width);
    void WritePoint(CGeoPoint point);
    /// Starts a section and links the one before to it.
    void BeginSection(KsoSection tag);
    Bytes TakeBytes() { return m_writer.Take(); }
    /// The texts given to WriteString that the code page could not hold whole, in order, once
    /// each.
    const QStringList& GetLossyTexts() const { return m_lossyTexts; }

    template <Number T>
    T Read() {
        return Checked(m_reader.Read<T>());
    }
    uint32_t ReadCount();
    /// The count of records that follow, each of at least `recordSize` bytes.
    size_t ReadRecordCount(size_t recordSize = 1);
    ByteSpan ReadBlock();
    QByteArray ReadByteArray();
    QString ReadString();
    /// A name and a second one, which takes its place unless it is empty.
    QString ReadNames();
    QString ReadPath();
    QString ReadFixedString(size_t width);
    CGeoPoint ReadPoint();
    size_t BytesLeft() const { return m_reader.Remaining(); }
    /// Goes to the body of a section; false when the file has none with that tag.
    bool FindSection(KsoSection tag);
    /// False when the chain of sections leaves the file or runs in a circle. The sections before
    /// the break can still be found.
    bool IsChainIntact() const { return m_chainIntact; }

private:
    struct Section {
        uint32_t tag;
        size_t body;
    };

    template <typename T>
    T Checked(T value) const {
        if (!m_reader.Ok()) throw ArchiveError();
        return value;
    }
    void ReadChain(ByteSpan file);

    ByteWriter m_writer;
    size_t m_lastHeader = 0;
    QStringList m_lossyTexts;

    ByteReader m_reader;
    std::vector<Section> m_sections;
    bool m_chainIntact = false;
};

}  // namespace kest
