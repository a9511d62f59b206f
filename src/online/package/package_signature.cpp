/*
 * Checks a package against the publisher's key in the settings. HasPublisherSignature splits the
 * file into its last 64 bytes and everything before them, Sha256OfStart hashes that first part
 * piece by piece, and the Ed25519 check runs over the 32-byte digest, not over the file itself.
 * Any failing step yields false.
 */
#include "online/package/package_signature.h"

#include <openssl/sha.h>

#include <memory>
#include <optional>

#include "online/package/package_file.h"
#include "platform/base/crypto_library.h"
#include "platform/base/number_text.h"
#include "platform/base/settings.h"

namespace kest {
namespace {

using DigestContext = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;
using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;

Key PublisherKey(const CryptoLibrary& crypto) {
    // When FromHex yields nothing, the key bytes are empty; OpenSSL makes no key object from them
    // and the caller sees null.
    const Bytes raw = FromHex(ReadSetting(kUpdateKeySetting)).value_or(Bytes());
    return {crypto.EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, raw.data(), raw.size()),
            crypto.EVP_PKEY_free};
}

DigestContext NewDigestContext(const CryptoLibrary& crypto) {
    return {crypto.EVP_MD_CTX_new(), crypto.EVP_MD_CTX_free};
}

std::optional<Bytes> Sha256OfStart(const CryptoLibrary& crypto, const PackageFile& file,
                                   int64_t length) {
    const DigestContext context = NewDigestContext(crypto);
    bool ok = context && crypto.EVP_DigestInit_ex(context.get(), crypto.EVP_sha256(), nullptr) == 1;
    const bool read = file.ReadInPieces(0, length, [&](ByteSpan piece) {
        ok = ok && crypto.EVP_DigestUpdate(context.get(), piece.data(), piece.size()) == 1;
    });
    Bytes digest(SHA256_DIGEST_LENGTH);
    if (!read || !ok || crypto.EVP_DigestFinal_ex(context.get(), digest.data(), nullptr) != 1)
        return {};
    return digest;
}

}  // namespace

bool HasPublisherSignature(const PackageFile& file) {
    const CryptoLibrary* crypto = GetCryptoLibrary();
    if (!crypto) return false;
    // A file of 1000 bytes has its signature at 936. One shorter than 64 bytes gives a negative
    // offset, which Read refuses, so hashing never sees a negative length.
    const int64_t signedLength = file.Size() - kPackageSignatureSize;
    const Key key = PublisherKey(*crypto);
    const std::optional<Bytes> signature = file.Read(signedLength, kPackageSignatureSize);
    if (!key || !signature) return false;

    const std::optional<Bytes> digest = Sha256OfStart(*crypto, file, signedLength);
    const DigestContext context = NewDigestContext(*crypto);
    // The digest type stays null because Ed25519 has its hash built in. Only a result of 1 means a
    // match.
    return digest && context &&
           crypto->EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
           crypto->EVP_DigestVerify(context.get(), signature->data(), signature->size(),
                                    digest->data(), digest->size()) == 1;
}

}  // namespace kest
