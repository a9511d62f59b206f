#pragma once

#include <string>
#include <string_view>

namespace kest {

enum class OpenResult {
    Opened = 0,
    FileNotFound = 2,
    PathNotFound = 3,
    AccessDenied = 5,
    NoApplication = 31,
};

/// Whether `target` begins with a scheme, such as "https:" or "mailto:". A drive letter is none.
bool IsUrl(std::string_view target);

/// Hands a web address, or the path of a file or folder, to the desktop's `xdg-open`, as one
/// argument. It waits a moment at most. The application uses OpenTarget, which tests can answer.
OpenResult OpenWithDesktop(const std::string& target);

/// Whether `xdg-mime` knows a program for a type such as "application/pdf" or
/// "x-scheme-handler/http".
bool DesktopHasApplicationFor(const std::string& mimeType);

}  // namespace kest
