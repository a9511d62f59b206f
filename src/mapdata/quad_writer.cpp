#include "mapdata/quad_writer.h"

#include <iterator>
#include <utility>

#include <QFileDevice>

#include "geo/units.h"
#include "platform/base/byte_writer.h"
#include "platform/base/clock.h"
#include "platform/base/file_io.h"

namespace kest {
namespace {

constexpr char kTileError[] = "Error writing to ";
constexpr char kHeaderError[] = "Error writing header to ";

}  // namespace

CQuadWriter::CQuadWriter(QIODevice& file, QString fileName)
    : m_file(file), m_fileName(std::move(fileName)), m_start(file.pos()) {}

void CQuadWriter::SetDefaults() {
    header = {};
    header.version = QuadHeader::kVersion;
    header.creator = "KEST!";
    header.creationTime = static_cast<int32_t>(UnixTimeNow());
    header.datum = "GEO83";
    header.mapName = "n/a";
    header.contourInterval = "n/a";
    header.elevationZero = 0x8000;
    header.elevationFactor = kFeetPerMeter;
    header.elevation = {.format = ".png", .bitsPerPixel = 8, .imagesPerCell = 2};
    header.lightAzimuth = 315;
    header.lightAltitude = 22.5;
    header.reliefParameter = 2;
    header.relief = {.format = ".png", .bitsPerPixel = 8, .imagesPerCell = 1};
    m_tileOffsets.clear();
    m_failed = false;
}

QString CQuadWriter::WriteTile(ByteSpan bytes) {
    m_tileOffsets.push_back(static_cast<uint32_t>(nextDataOffset));
    const int64_t end = nextDataOffset + std::ssize(bytes);
    if (end > UINT32_MAX || !WriteAt(nextDataOffset, bytes)) return Fail(kTileError);
    nextDataOffset = end;
    return {};
}

QString CQuadWriter::WriteHeader() {
    return WriteAt(0, header.Store()) ? QString() : Fail(kHeaderError);
}

QString CQuadWriter::WriteTileIndex() {
    const int64_t indexEnd = QuadHeader::DataOffsetFor(std::ssize(m_tileOffsets));
    if (!m_tileOffsets.empty() && indexEnd > m_tileOffsets.front()) return Fail(kHeaderError);

    ByteWriter index;
    for (const uint32_t offset : m_tileOffsets) index.WriteU32(offset);
    index.WriteU32(static_cast<uint32_t>(nextDataOffset));
    return WriteAt(QuadHeader::kSize, index.Data()) ? QString() : Fail(kHeaderError);
}

bool CQuadWriter::WriteAt(int64_t offset, ByteSpan bytes) {
    if (!WriteAllowed() || !m_file.isWritable() || !m_file.seek(m_start + offset)) return false;
    if (m_file.write(AsText(bytes).data(), std::ssize(bytes)) != std::ssize(bytes)) return false;
    // A buffered file would report a full disk only when it is closed.
    auto* const buffered = qobject_cast<QFileDevice*>(&m_file);
    return !buffered || buffered->flush();
}

QString CQuadWriter::Fail(const char* what) {
    m_failed = true;
    return what + m_fileName + '\n';
}

}  // namespace kest
