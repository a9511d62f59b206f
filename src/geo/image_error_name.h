#pragma once

namespace kest {

/// The name of an ImageError's number for messages, such as "BAD_MEM", or "UNKNOWN_ERROR".
const char* GetImageErrorName(int code);

}  // namespace kest
