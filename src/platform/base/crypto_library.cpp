#include "platform/base/crypto_library.h"

#include <openssl/opensslv.h>

#include "platform/base/last_error.h"
#include "platform/base/shared_library.h"

namespace kest {
namespace {

#define KEST_STRINGIFY(text) #text
#define KEST_LIBRARY_NAME(version) "libcrypto.so." KEST_STRINGIFY(version)
/// The library of the version whose headers the program was built with.
constexpr char kLibraryName[] = KEST_LIBRARY_NAME(OPENSSL_SHLIB_VERSION);

struct LoadedLibrary {
    SharedLibrary library;
    CryptoLibrary functions;
    /// Why the library cannot be used; kErrorSuccess when it can.
    uint32_t error = kErrorSuccess;
};

LoadedLibrary Load() {
    LoadedLibrary loaded;
    bool bound = loaded.library.LoadSystem(kLibraryName);
#define KEST_CRYPTO_BIND(name) bound = bound && loaded.library.Bind(#name, loaded.functions.name);
    KEST_CRYPTO_FUNCTIONS(KEST_CRYPTO_BIND)
#undef KEST_CRYPTO_BIND
    if (!bound) loaded.error = GetLastError();
    return loaded;
}

}  // namespace

const CryptoLibrary* GetCryptoLibrary() {
    static const LoadedLibrary loaded = Load();
    if (loaded.error != kErrorSuccess) {
        SetLastError(loaded.error);
        return nullptr;
    }
    return &loaded.functions;
}

}  // namespace kest
