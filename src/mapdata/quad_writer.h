#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "mapdata/quad_header.h"

class QIODevice;

namespace kest {

/// Writes a quad file. Call SetDefaults, fill `header`, set `nextDataOffset`, write every image
/// in index order, then WriteHeader and WriteTileIndex.
///
/// Each write returns an error text, or an empty string on success.
class CQuadWriter {
public:
    /// The quad starts at the present position of `file`, which must be open and seekable and
    /// outlive the writer. `fileName` only appears in error texts.
    explicit CQuadWriter(QIODevice& file, QString fileName = {});

    /// Resets `header` to that of a NAD83 quad made now, and forgets the tiles written.
    void SetDefaults();

    QString WriteTile(ByteSpan bytes);
    QString WriteHeader();
    /// Fails without writing if the index would reach into the first tile.
    QString WriteTileIndex();

    /// Whether any write has failed, in which case the file is not a usable quad.
    bool HasFailed() const { return m_failed; }

    QuadHeader header;
    /// Where the next tile goes, from the start of the quad. See QuadHeader::DataOffsetFor.
    int64_t nextDataOffset = 0;

private:
    bool WriteAt(int64_t offset, ByteSpan bytes);
    QString Fail(const char* what);

    QIODevice& m_file;
    QString m_fileName;
    int64_t m_start;
    std::vector<uint32_t> m_tileOffsets;
    bool m_failed = false;
};

}  // namespace kest
