#pragma once

// The program needs libcrypto only to seal a secret and to check an update's signature, which few
// runs do. So it loads the library when one of these first asks, and not at start with the rest.

#include <openssl/evp.h>

namespace kest {

// The functions that the program calls, by their names in libcrypto.
#define KEST_CRYPTO_FUNCTIONS(X)   \
    X(EVP_CIPHER_CTX_new)          \
    X(EVP_CIPHER_CTX_free)         \
    X(EVP_CIPHER_CTX_ctrl)         \
    X(EVP_CipherInit_ex)           \
    X(EVP_CipherUpdate)            \
    X(EVP_CipherFinal_ex)          \
    X(EVP_aes_256_gcm)             \
    X(EVP_sha256)                  \
    X(EVP_MD_CTX_new)              \
    X(EVP_MD_CTX_free)             \
    X(EVP_DigestInit_ex)           \
    X(EVP_DigestUpdate)            \
    X(EVP_DigestFinal_ex)          \
    X(EVP_DigestVerifyInit)        \
    X(EVP_DigestVerify)            \
    X(EVP_PKEY_new_raw_public_key) \
    X(EVP_PKEY_free)

/// Pointers to the functions of libcrypto, each under its own name and with its own type.
struct CryptoLibrary {
// The argument is a name, which parentheses would break.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define KEST_CRYPTO_POINTER(name) decltype(&::name) name = nullptr;
    // NOLINTEND(bugprone-macro-parentheses)
    KEST_CRYPTO_FUNCTIONS(KEST_CRYPTO_POINTER)
#undef KEST_CRYPTO_POINTER
};

/// The system's libcrypto, loaded by the first call on any thread and kept until the program
/// ends. Null, with kErrorModNotFound or kErrorProcNotFound as the last error, when the library or
/// one of its functions is missing; later calls then answer the same.
const CryptoLibrary* GetCryptoLibrary();

}  // namespace kest
