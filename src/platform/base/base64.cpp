#include "platform/base/base64.h"

#include <openssl/evp.h>

namespace kest {

std::string ToBase64(ByteSpan bytes) {
    std::string text((bytes.size() + 2) / 3 * 4, '\0');
    EVP_EncodeBlock(reinterpret_cast<uint8_t*>(text.data()), bytes.data(),
                    static_cast<int>(bytes.size()));
    return text;
}

std::optional<Bytes> FromBase64(std::string_view text) {
    if (text.empty()) return Bytes();
    if (text.size() % 4 != 0) return std::nullopt;
    Bytes bytes(text.size() / 4 * 3);
    if (EVP_DecodeBlock(bytes.data(), AsBytes(text).data(), static_cast<int>(text.size())) < 0)
        return std::nullopt;
    bytes.resize(bytes.size() - text.ends_with('=') - text.ends_with("=="));
    // The decoder lets white space and misplaced padding pass.
    if (ToBase64(bytes) != text) return std::nullopt;
    return bytes;
}

}  // namespace kest
