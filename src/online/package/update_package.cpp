/*
 * Names the saved package, reads and inflates ranges of it, and turns names from the package into
 * host paths. ReadRange streams a range to a callback; UnpackRange collects the same stream in
 * memory. Entry names are expected to pass IsPlainEntryName before ResolveEntryPath, whereas
 * ResolvePackagePath takes whole paths.
 */
#include "online/package/update_package.h"

#include <zlib.h>

#include <algorithm>

#include "platform/base/folders.h"
#include "platform/base/paths.h"
#include "platform/base/scope_guard.h"
#include "platform/base/text_encoding.h"
#include "platform/base/version.h"

namespace kest {
namespace {

constexpr int64_t kInflateBlock = int64_t{256} * 1024;

}  // namespace

std::string UpdatePackageName() { return "viva" + VersionText("") + ".ksp"; }

Path DownloadedPackagePath() { return UserFile(UserDataFolder(), UpdatePackageName()); }

bool ReadRange(const PackageFile& file, const PackageRange& range,
               const std::function<void(ByteSpan)>& consume) {
    if (!range.IsCompressed()) return file.ReadInPieces(range.offset, range.srcBytes, consume);
    if (range.dstBytes < 0) return false;

    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return false;
    // Set up only after inflateInit has succeeded; it frees zlib's state on every later return.
    const ScopeGuard end([&] { inflateEnd(&stream); });
    // A range that states 1000 bytes gets a buffer of 1000, a larger one at most 256 KiB at a
    // time.
    Bytes output(std::min<int64_t>(kInflateBlock, range.dstBytes));
    int64_t inflated = 0;
    int status = Z_OK;
    const auto inflatePiece = [&](ByteSpan piece) {
        if (status != Z_OK) return;  // Ended, or failed.
        stream.next_in = const_cast<uint8_t*>(piece.data());
        stream.avail_in = piece.size();
        // Runs again while input remains or the output buffer came back full, since zlib may then
        // hold more output for input it has already taken.
        do {
            stream.next_out = output.data();
            stream.avail_out = output.size();
            status = inflate(&stream, Z_NO_FLUSH);
            const size_t size = output.size() - stream.avail_out;
            inflated += size;
            // Stops a stream that yields more than it states; the block that crosses the limit is
            // not handed on.
            if (inflated > range.dstBytes) status = Z_DATA_ERROR;
            if (status == Z_BUF_ERROR && stream.avail_in == 0) status = Z_OK;  // Wants more.
            if (size > 0 && (status == Z_OK || status == Z_STREAM_END))
                consume(ByteSpan(output).first(size));
        } while (status == Z_OK && (stream.avail_in > 0 || stream.avail_out == 0));
    };
    // A stream cut short leaves the status at Z_OK and so fails, even if the size already matches.
    return file.ReadInPieces(range.offset, range.srcBytes, inflatePiece) &&
           status == Z_STREAM_END && inflated == range.dstBytes;
}

std::optional<Bytes> UnpackRange(const PackageFile& file, const PackageRange& range) {
    Bytes content;
    const auto append = [&](ByteSpan piece) {
        content.insert(content.end(), piece.begin(), piece.end());
    };
    if (!ReadRange(file, range, append)) return std::nullopt;
    return content;
}

bool IsPlainEntryName(std::string_view name) {
    // An empty element reads as one blank, and no file system keeps a name of blanks alone.
    const bool blank = name.find_first_not_of(" \t\r\n\v\f") == name.npos;
    return !blank && name != "." && name.find(':') == name.npos && StaysInsideFolder(name) &&
           FileNamePart(name) == name;
}

Path ResolveEntryPath(const Path& folder, std::string_view name) {
    return ResolvePath(folder, Cp1252ToUtf8(name));
}

Path ResolvePackagePath(const Path& folder, std::string_view text) {
    // Only a drive makes a path absolute: one that begins with a separator is still joined to the
    // folder, so that a program to start after installing cannot lie outside it.
    const std::string path = Cp1252ToUtf8(text);
    const bool absolute = path.find(':') != path.npos;
    return absolute || folder.empty() ? ResolvePath(path) : ResolvePath(folder, path);
}

}  // namespace kest
