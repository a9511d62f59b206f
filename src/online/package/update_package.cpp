#include "online/package/update_package.h"

#include <zlib.h>

#include "platform/base/paths.h"
#include "platform/base/text_encoding.h"
#include "platform/base/version.h"

namespace kest {
namespace {

/// The deflate format cannot do better, so a larger claim needs no allocation to be refuted.
constexpr int64_t kMaxInflationRatio = 1032;

}  // namespace

std::string UpdatePackageName() { return "viva" + VersionText("") + ".ksp"; }

std::optional<Bytes> UnpackRange(const PackageFile& file, const PackageRange& range) {
    std::optional<Bytes> stored = file.Read(range.offset, range.srcBytes);
    if (!stored || !range.IsCompressed()) return stored;
    if (range.dstBytes < 0 || range.dstBytes > range.srcBytes * kMaxInflationRatio) return {};

    Bytes inflated(range.dstBytes);
    uLongf size = inflated.size();
    if (uncompress(inflated.data(), &size, stored->data(), stored->size()) != Z_OK) return {};
    if (size != inflated.size()) return {};
    return inflated;
}

bool IsPlainEntryName(std::string_view name) {
    return name != "." && StaysInsideFolder(name) && FileNamePart(name) == name;
}

Path ResolvePackagePath(const Path& folder, std::string_view text) {
    const std::string path = Cp1252ToUtf8(text);
    const bool absolute = path.starts_with('/') || path.find(':') != path.npos;
    return absolute || folder.empty() ? ResolvePath(path) : ResolvePath(folder, path);
}

}  // namespace kest
