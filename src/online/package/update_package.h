#pragma once

#include <optional>
#include <string>

#include "online/package/package_file.h"

namespace kest {

/// "viva450.ksp": the name under which the program saves a package and the launcher looks for it.
std::string UpdatePackageName();

/// Where a file, or the list of files, lies in a package.
struct PackageRange {
    int64_t offset = 0;
    int64_t srcBytes = 0;
    int64_t dstBytes = 0;  ///< The inflated size; 0 for content that is stored as it is.

    bool IsCompressed() const { return dstBytes != 0; }
};

/// The content of `range`; empty if it cannot be read or does not inflate to its stated size.
std::optional<Bytes> UnpackRange(const PackageFile& file, const PackageRange& range);

/// Whether `name` can only mean an entry of the folder that it is joined to.
bool IsPlainEntryName(std::string_view name);

/// The host path for a Windows-1252 path of a package; a relative one is taken below `folder`.
Path ResolvePackagePath(const Path& folder, std::string_view text);

}  // namespace kest
