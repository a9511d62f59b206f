/*
 * Turns a kind of storage and the user's choice of file into a host path, and reads the text found
 * there. StoragePath also gives FindFiles its folder; its empty path, for want of a drive, becomes
 * an empty list. WarnAboutFile words the last error, so it must run before another call can
 * replace that error.
 */
#include "gps/halvoren/storage_file.h"

#include "platform/base/file_io.h"
#include "platform/base/last_error.h"
#include "platform/base/paths.h"
#include "platform/services/prompts.h"
#include "platform/services/qt_text.h"

namespace kest {
namespace {

/// A longer line is read as several.
constexpr size_t kMaxLineSize = 1024;
/// Far more than a receiver holds.
constexpr size_t kMaxFileSize = 256 << 20;

}  // namespace

Path StoragePath(const StorageKind& kind, const Path& file) {
    // A full path needs no drive; a bare name does.
    if (file.is_absolute()) return ResolvePath(file.native());
    const Path& root = GetUsbStorage().driveRoot;
    return root.empty() ? Path() : ResolvePath(root, (kind.folder / file).native());
}

std::vector<Path> FindFiles(const StorageKind& kind) {
    // Without a file name this is the folder of the kind itself.
    const Path folder = StoragePath(kind, {});
    std::vector<Path> files;
    if (folder.empty()) return files;
    for (const std::string& name : ListDeviceFiles(folder, kind.extension)) {
        files.push_back(folder / name);
    }
    return files;
}

void WarnAboutFile(const Path& file) {
    const QString reason = QString::fromStdString(ErrorText(GetLastError()));
    ShowWarning(file.empty() ? reason : FromPath(file) + "\n\n" + reason);
}

std::optional<std::string> ReadStorageFile(const Path& file, bool warn) {
    std::optional<std::string> text = ReadTextFile(file, kMaxFileSize);
    if (!text && warn) WarnAboutFile(file);
    return text;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        // The search sees 1024 bytes at most, so a line of 1500 comes as 1024 and 476, and only
        // the second piece has the line end. A piece is never empty, so the loop ends. The views
        // point into the caller's text, which must outlive them.
        const std::string_view part = text.substr(0, kMaxLineSize);
        const size_t end = part.find('\n');
        lines.push_back(end == std::string_view::npos ? part : part.substr(0, end + 1));
        text.remove_prefix(lines.back().size());
    }
    return lines;
}

}  // namespace kest
