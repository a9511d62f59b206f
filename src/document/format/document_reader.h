#pragma once

#include "platform/base/types.h"

namespace kest {

class CKestDoc;

enum class ReadMode {
    /// Also takes the region, the label and the map position.
    Open,
    Merge,
    /// From the handheld map viewer: the notes go into a new folder.
    Import,
};

/// Adds what the sections of `file` hold to `document`; the header block is not looked at.
/// Throws ArchiveError for a damaged file, whose objects read until then stay, each one whole.
void ReadDocument(CKestDoc& document, ByteSpan file, ReadMode mode);

}  // namespace kest
