/*
 * Encrypts short secrets for storage as Base64 text and decrypts them again. Both directions lay a
 * message out as nonce, text and tag in one buffer, which RunCipher() transforms in place with the
 * key from the user's key file. Only encryption may create that key; decryption merely reads it,
 * since a new key could not open an old message.
 */
#include "platform/base/secrets.h"

#include <memory>
#include <span>

#include "platform/base/base64.h"
#include "platform/base/crypto_library.h"
#include "platform/base/file_io.h"
#include "platform/base/folder_lock.h"
#include "platform/base/folders.h"
#include "platform/base/guid.h"
#include "platform/base/last_error.h"
#include "platform/base/safe_file.h"

namespace kest {
namespace {

constexpr size_t kKeySize = 32;
constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;

// The values go to EVP_CipherInit_ex as they are, where 0 decrypts and 1 encrypts, so the order
// matters.
enum Direction { kDecrypt, kEncrypt };

std::optional<Bytes> ReadKey() {
    auto key = ReadWholeFile(SecretKeyPath());
    if (key && key->size() != kKeySize) {
        // This error tells ReadOrCreateKey() that the file holds no usable key and may be
        // replaced.
        SetLastError(kErrorInvalidData);
        return std::nullopt;
    }
    return key;
}

std::optional<Bytes> ReadOrCreateKey() {
    // Held from the read to the write, so that two programs starting together do not each make a
    // key and lose the secrets protected with the first.
    const FolderLock lock(UserConfigFolder());
    if (auto key = ReadKey()) return key;
    // A key that is only out of reach for the moment must not be replaced.
    if (GetLastError() != kErrorFileNotFound && GetLastError() != kErrorInvalidData)
        return std::nullopt;
    Bytes key(kKeySize);
    FillRandom(key);
    if (!SafeReplace(SecretKeyPath(), key, FileAccess::OwnerOnly)) return std::nullopt;
    return key;
}

std::span<uint8_t> TextOf(Bytes& message) {
    // The message must have at least 28 bytes, or the subtraction wraps around; both callers see
    // to that. A secret of 10 bytes makes a message of 38, with the text at 12 to 21.
    return std::span(message).subspan(kNonceSize, message.size() - kNonceSize - kTagSize);
}

/// Transforms the text of `message` (nonce, text, tag) in place, and writes or checks the tag.
bool RunCipher(Direction direction, const Bytes& key, Bytes& message) {
    const CryptoLibrary* crypto = GetCryptoLibrary();
    if (!crypto) return false;
    const std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> owner(
        crypto->EVP_CIPHER_CTX_new(), crypto->EVP_CIPHER_CTX_free);
    EVP_CIPHER_CTX* cipher = owner.get();
    const std::span<uint8_t> text = TextOf(message);
    uint8_t* tag = text.data() + text.size();
    int count = 0;
    // The order is fixed by GCM: decryption needs the expected tag before the final call, which
    // compares it, while encryption has a tag to fetch only after that call. The final call puts
    // out no text in this mode, so `tag` can serve as its output pointer. Decrypted text is
    // already in `message` before the tag is checked, so it must not be used unless this returns
    // true.
    return cipher &&
           crypto->EVP_CipherInit_ex(cipher, crypto->EVP_aes_256_gcm(), nullptr, key.data(),
                                     message.data(), direction) == 1 &&
           crypto->EVP_CipherUpdate(cipher, text.data(), &count, text.data(),
                                    static_cast<int>(text.size())) == 1 &&
           (direction == kEncrypt ||
            crypto->EVP_CIPHER_CTX_ctrl(cipher, EVP_CTRL_GCM_SET_TAG, kTagSize, tag) == 1) &&
           crypto->EVP_CipherFinal_ex(cipher, tag, &count) == 1 &&
           (direction == kDecrypt ||
            crypto->EVP_CIPHER_CTX_ctrl(cipher, EVP_CTRL_GCM_GET_TAG, kTagSize, tag) == 1);
}

}  // namespace

Path SecretKeyPath() { return UserConfigFolder() / "secret.key"; }

std::optional<std::string> ProtectSecret(std::string_view secret) {
    Bytes message(kNonceSize + secret.size() + kTagSize);
    FillRandom(std::span(message).first(kNonceSize));
    std::ranges::copy(secret, TextOf(message).begin());
    const auto key = ReadOrCreateKey();
    if (!key || !RunCipher(kEncrypt, *key, message)) return std::nullopt;
    return ToBase64(message);
}

std::optional<std::string> UnprotectSecret(std::string_view stored) {
    auto message = FromBase64(stored);
    // Exactly 28 bytes is an empty secret, which is allowed.
    if (!message || message->size() < kNonceSize + kTagSize) return std::nullopt;
    const auto key = ReadKey();
    if (!key || !RunCipher(kDecrypt, *key, *message)) return std::nullopt;
    return std::string(AsText(TextOf(*message)));
}

}  // namespace kest
