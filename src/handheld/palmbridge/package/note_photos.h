#pragma once

#include <vector>

// In a document a note holds its photo. In a Palm package it holds the ids of two photo records:
// the bitmap that the viewer shows, and the JPEG that comes back on import.

#include "handheld/palmbridge/package/package_record.h"
#include "handheld/palmbridge/package/palm_image.h"

namespace kest::palmbridge {

class PhotoExporter {
public:
    /// Photo records are numbered from 1 and appended to `records`.
    PhotoExporter(ColorType colors, std::vector<CPackageRecord>& records)
        : m_colors(colors), m_records(records) {}

    /// The package's form of a document's note list.
    Bytes MovePhotosOutOf(ByteSpan notes);

private:
    uint32_t AddRecord(ByteSpan photo);

    const ColorType m_colors;
    std::vector<CPackageRecord>& m_records;
    uint32_t m_lastId = 0;
};

/// The document's form of a package's note list. A note whose record is gone has no photo.
Bytes PutPhotosBackInto(ByteSpan notes, const std::vector<CPackageRecord>& records);

}  // namespace kest::palmbridge
