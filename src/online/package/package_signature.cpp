#include "online/package/package_signature.h"

#include <openssl/evp.h>
#include <openssl/sha.h>

#include <memory>

#include "online/package/package_file.h"
#include "platform/base/number_text.h"
#include "platform/base/settings.h"

namespace kest {
namespace {

using DigestContext = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;
using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;

Key PublisherKey() {
    const Bytes raw = FromHex(ReadSetting(kUpdateKeySetting)).value_or(Bytes());
    return {EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, raw.data(), raw.size()),
            EVP_PKEY_free};
}

std::optional<Bytes> Sha256OfStart(const PackageFile& file, int64_t length) {
    const DigestContext context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    bool ok = context && EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) == 1;
    const bool read = file.ReadInPieces(0, length, [&](ByteSpan piece) {
        ok = ok && EVP_DigestUpdate(context.get(), piece.data(), piece.size()) == 1;
    });
    Bytes digest(SHA256_DIGEST_LENGTH);
    if (!read || !ok || EVP_DigestFinal_ex(context.get(), digest.data(), nullptr) != 1) return {};
    return digest;
}

}  // namespace

bool HasPublisherSignature(const PackageFile& file) {
    const int64_t signedLength = file.Size() - kPackageSignatureSize;
    const Key key = PublisherKey();
    const std::optional<Bytes> signature = file.Read(signedLength, kPackageSignatureSize);
    if (!key || !signature) return false;

    const std::optional<Bytes> digest = Sha256OfStart(file, signedLength);
    const DigestContext context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    return digest && context &&
           EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
           EVP_DigestVerify(context.get(), signature->data(), signature->size(), digest->data(),
                            digest->size()) == 1;
}

}  // namespace kest
