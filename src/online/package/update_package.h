#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "online/package/package_file.h"

namespace kest {

/// "viva450.ksp": the name under which the program saves a package and the launcher looks for it.
std::string UpdatePackageName();
/// Where the program saves a downloaded package: in the user's data folder, which exists after
/// the call.
Path DownloadedPackagePath();

/// Where a file, or the list of files, lies in a package.
struct PackageRange {
    int64_t offset = 0;
    int64_t srcBytes = 0;
    int64_t dstBytes = 0;  ///< The inflated size; 0 for content that is stored as it is.

    bool IsCompressed() const { return dstBytes != 0; }
};

/// Hands the content of `range` to `consume` in pieces of at most PackageFile::kPieceSize bytes,
/// inflating it on the way, so that memory does not grow with the content. False if it cannot be
/// read or does not inflate to exactly its stated size; `consume` may have seen part of it then.
bool ReadRange(const PackageFile& file, const PackageRange& range,
               const std::function<void(ByteSpan)>& consume);

/// The content of `range` whole; empty if ReadRange fails.
std::optional<Bytes> UnpackRange(const PackageFile& file, const PackageRange& range);

/// Whether `name` can only mean an entry of the folder that it is joined to: one name, without a
/// drive, a ":", "." or "..", and not empty or blank.
bool IsPlainEntryName(std::string_view name);

/// The host path of an entry that passed IsPlainEntryName.
Path ResolveEntryPath(const Path& folder, std::string_view name);

/// The host path for a Windows-1252 path of a package's header. Only one with a ":" is absolute;
/// any other, even one that begins with a separator, is taken below `folder` when one is given.
Path ResolvePackagePath(const Path& folder, std::string_view text);

}  // namespace kest
