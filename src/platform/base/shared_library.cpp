#include "platform/base/shared_library.h"

#include <dlfcn.h>

#include "platform/base/folders.h"
#include "platform/base/last_error.h"
#include "platform/base/paths.h"
#include "platform/base/program_names.h"

namespace kest {

bool SharedLibrary::Load(std::string_view name) { return Load(ProgramFolder(), name); }

bool SharedLibrary::Load(const Path& folder, std::string_view name) {
    return LoadFile(ResolvePath(folder, HostLibraryName(name)));
}

bool SharedLibrary::LoadFile(const Path& file) {
    // A name without a slash would send the loader searching through the system's folders.
    return Open(("." / file).c_str());
}

bool SharedLibrary::LoadSystem(const char* fileName) { return Open(fileName); }

bool SharedLibrary::Open(const char* name) {
    // First, because unloading would wipe out the loader's error text.
    Unload();
    m_handle.reset(dlopen(name, RTLD_NOW | RTLD_LOCAL));
    m_errorText = IsLoaded() ? "" : dlerror();
    return IsLoaded() || FailWith(kErrorModNotFound);
}

void* SharedLibrary::FindSymbol(const char* name) const {
    void* address = IsLoaded() ? dlsym(m_handle.get(), name) : nullptr;
    if (!address) SetLastError(kErrorProcNotFound);
    return address;
}

void SharedLibrary::Closer::operator()(void* handle) const { dlclose(handle); }

}  // namespace kest
