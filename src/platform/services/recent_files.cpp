/*
 * Keeps the recently used documents as a list setting, read anew for each operation and written
 * back whole, so this code holds no copy between calls.
 */
#include "platform/services/recent_files.h"

#include <string>

#include "platform/base/settings.h"

namespace kest {
namespace {

constexpr char kKey[] = "RecentFiles/File";

void Store(const std::vector<Path>& files) { WriteListSetting(kKey, {files.begin(), files.end()}); }

}  // namespace

std::vector<Path> RecentFiles() {
    std::vector<Path> files;
    for (const std::string& file : ReadListSetting(kKey))
        if (!file.empty() && files.size() < kMaxRecentFiles) files.emplace_back(file);
    return files;
}

void AddRecentFile(const Path& path) {
    std::vector<Path> files = RecentFiles();
    // Erasing first keeps the path from being listed twice. At most 4 entries were read, so the
    // insertion makes at most 5 and one removal restores the limit.
    std::erase(files, path);
    files.insert(files.begin(), path);
    if (files.size() > kMaxRecentFiles) files.pop_back();
    Store(files);
}

void RemoveRecentFile(const Path& path) {
    RemoveRecentFilesIf([&](const Path& file) { return file == path; });
}

void RemoveRecentFilesIf(const std::function<bool(const Path&)>& unwanted) {
    std::vector<Path> files = RecentFiles();
    if (std::erase_if(files, unwanted) > 0) Store(files);
}

}  // namespace kest
