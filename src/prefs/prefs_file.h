#pragma once

#include <string>
#include <string_view>

namespace kest {

struct PrefsRecord;

/// The text of the preferences file, without a declaration. Paths keep the host's bytes; other
/// text is Windows-1252, with a character reference such as "&#321;" for each character that the
/// code page lacks, so that every text comes back as it was.
std::string FormatPrefs(const PrefsRecord& prefs);

/// Sets the fields that `text` holds, read as FormatPrefs writes it. False, and nothing changes,
/// when it is not well formed.
bool ParsePrefs(std::string_view text, PrefsRecord& prefs);

}  // namespace kest
