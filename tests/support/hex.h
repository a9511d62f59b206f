#pragma once

#include <string>

#include "platform/base/ascii.h"
#include "platform/base/number_text.h"

namespace kest::test {

/// A fixture written byte by byte: `Hex("FF FF 0000")`. White space is ignored.
inline Bytes Hex(std::string digits) {
    std::erase_if(digits, IsAsciiSpace);
    return FromHex(digits).value();
}

}  // namespace kest::test
