#include "platform/base/desktop_open.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "platform/base/ascii.h"
#include "platform/base/paths.h"
#include "platform/base/process.h"
#include "platform/base/program_names.h"

namespace kest {
namespace {

/// `xdg-open` fails at once or not at all, but on some desktops it lasts as long as the viewer.
constexpr Milliseconds kFailureLimit(1000);
constexpr Milliseconds kQueryLimit(10'000);

OpenResult RunOpener(const std::string& argument) {
    ChildProcess opener;
    if (!opener.Start(FindSystemProgram("xdg-open"), {argument})) return OpenResult::NoApplication;
    // An empty answer from Wait counts as exit code 0, and so as Opened.
    switch (opener.Wait(kFailureLimit).value_or(0)) {
    case 0:
        return OpenResult::Opened;
    case 2:
        return OpenResult::FileNotFound;
    case 5:
        return OpenResult::AccessDenied;
    default:
        return OpenResult::NoApplication;
    }
}

OpenResult OpenFile(const Path& path) {
    if (path.empty()) return OpenResult::PathNotFound;
    // An absolute path cannot be taken for an option.
    std::error_code ignored;
    const Path absolute = std::filesystem::absolute(path, ignored);
    if (::access(absolute.c_str(), R_OK) == 0) return RunOpener(absolute);
    // `errno` still comes from access() here; FolderExists may change it, so this test has to come
    // first.
    if (errno == EACCES) return OpenResult::AccessDenied;
    return FolderExists(absolute.parent_path()) ? OpenResult::FileNotFound
                                                : OpenResult::PathNotFound;
}

}  // namespace

bool IsUrl(std::string_view target) {
    const size_t colon = target.find(':');
    // "mailto:x" has its colon at 6 and passes; "C:\maps" has it at 1 and does not. The bound also
    // makes sure that target[0] exists.
    return colon != std::string_view::npos && colon > 1 && IsAsciiLetter(target[0]) &&
           std::ranges::all_of(target.substr(0, colon), [](char c) {
               return IsAsciiAlnum(c) || c == '+' || c == '-' || c == '.';
           });
}

OpenResult OpenWithDesktop(const std::string& target) {
    if (IsUrl(target)) return RunOpener(target);
    if (StartsWithNoCase(target, "www.")) return RunOpener("http://" + target);
    return OpenFile(ResolvePath(target));
}

bool DesktopHasApplicationFor(const std::string& mimeType) {
    const auto answer =
        CaptureOutput(FindSystemProgram("xdg-mime"), {"query", "default", mimeType}, kQueryLimit);
    // Blank output counts as no program, just as a failed query does.
    return answer && !Trim(*answer).empty();
}

}  // namespace kest
