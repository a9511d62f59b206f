#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/base/types.h"

namespace kest {

/// A library loaded at run time, and unloaded with this object.
class SharedLibrary {
public:
    /// Loads `name` ("Filevault.dll", see HostLibraryName) from the program folder and nowhere
    /// else. On failure the last error is kErrorModNotFound.
    bool Load(std::string_view name);
    /// The same from another folder.
    bool Load(const Path& folder, std::string_view name);
    bool LoadFile(const Path& file);
    /// A library of the system by its file name without a folder, such as "libz.so.1", found
    /// where the loader finds the libraries that a program names.
    bool LoadSystem(const char* fileName);
    void Unload() { m_handle.reset(); }

    bool IsLoaded() const { return m_handle != nullptr; }
    /// The loader's own words for the latest failure to load.
    const std::string& ErrorText() const { return m_errorText; }

    /// The address of an exported C name; null, with kErrorProcNotFound, if there is none.
    void* FindSymbol(const char* name) const;

    /// Sets a function pointer to an exported function, or to null.
    template <class Function>
    bool Bind(const char* name, Function*& function) const {
        function = reinterpret_cast<Function*>(FindSymbol(name));
        return function != nullptr;
    }

private:
    bool Open(const char* name);

    struct Closer {
        void operator()(void* handle) const;
    };

    std::unique_ptr<void, Closer> m_handle;
    std::string m_errorText;
};

}  // namespace kest
