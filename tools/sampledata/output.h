#pragma once

#include <QString>
#include <functional>

#include "imaging/image_codec.h"
#include "platform/base/types.h"

// What the writers share. A failure throws std::runtime_error, which ends the program.

namespace kest::sample {

void Check(ImageError error);

/// Creates the folders on the way.
void WriteFile(const Path& path, ByteSpan bytes);

/// One of the texts that texts.qrc builds into the program.
QString ReadText(const char* name);

Bytes Encode(const RasterImage& image, const EncodeOptions& options);

/// Calls `work` with each number from 0 up to `count`, on all processors.
void InParallel(int count, const std::function<void(int)>& work);

}  // namespace kest::sample
