#pragma once

namespace kest {

/// The result of an image operation. The numbers are those that GetImageErrorName() names.
enum class ImageError {
    None = 0,
    BadRange = -1,  ///< A size or an area is empty or out of range.
    DiskFull = -3,
    CannotOpen = -4,
    BadTiff = -6,
    CannotCreate = -10,
    UnknownFormat = -11,
    OutOfMemory = -14,
    BadGif = -17,
    BadDepth = -26,  ///< The operation or the file format does not take this many bits per pixel.
    BadBmp = -27,
    NoImage = -42,
    BadJpeg = -62,
    BadPng = -63,
};

constexpr bool Failed(ImageError error) { return error != ImageError::None; }

}  // namespace kest
