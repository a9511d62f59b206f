#pragma once

#include <string>
#include <string_view>

namespace kest {

struct PrefsRecord;

/// The text of the preferences file. Paths keep the host's bytes; other text is Windows-1252.
std::string FormatPrefs(const PrefsRecord& prefs);

/// Sets the fields that `text` holds. False, and nothing changes, when it is not well formed.
bool ParsePrefs(std::string_view text, PrefsRecord& prefs);

}  // namespace kest
