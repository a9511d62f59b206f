#include "platform/base/base64.h"

#include "platform/base/crypto_library.h"

namespace kest {

std::optional<std::string> ToBase64(ByteSpan bytes) {
    const CryptoLibrary* crypto = GetCryptoLibrary();
    if (!crypto) return std::nullopt;
    std::string text((bytes.size() + 2) / 3 * 4, '\0');
    crypto->EVP_EncodeBlock(reinterpret_cast<uint8_t*>(text.data()), bytes.data(),
                            static_cast<int>(bytes.size()));
    return text;
}

std::optional<Bytes> FromBase64(std::string_view text) {
    if (text.empty()) return Bytes();
    const CryptoLibrary* crypto = GetCryptoLibrary();
    if (!crypto || text.size() % 4 != 0) return std::nullopt;
    Bytes bytes(text.size() / 4 * 3);
    if (crypto->EVP_DecodeBlock(bytes.data(), AsBytes(text).data(), static_cast<int>(text.size())) <
        0)
        return std::nullopt;
    bytes.resize(bytes.size() - text.ends_with('=') - text.ends_with("=="));
    // The decoder lets white space and misplaced padding pass.
    if (ToBase64(bytes) != text) return std::nullopt;
    return bytes;
}

}  // namespace kest
