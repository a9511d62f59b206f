/*
 * Reads and changes an INI file while leaving its other lines as they are. ParseLines() cuts the
 * text into views, each line tagged with its section and, for an assignment, its name and value.
 * Reading collects the matching lines and unquotes their values. Writing rebuilds the whole text
 * in WithValues() and replaces the file through SafeReplace(), under a folder lock that spans the
 * read and the write. Single values are lists of one element, and removal writes an empty list.
 */
#include "platform/base/settings.h"

#include <algorithm>

#include "platform/base/ascii.h"
#include "platform/base/file_io.h"
#include "platform/base/folder_lock.h"
#include "platform/base/folders.h"
#include "platform/base/last_error.h"
#include "platform/base/number_text.h"
#include "platform/base/safe_file.h"

namespace kest {
namespace {

constexpr size_t kLargestFile = 1 << 20;

struct Key {
    std::string_view section;
    std::string_view name;

    // Splits at the first slash, so a name may contain slashes but a section may not. Without a
    // slash the section is empty, which stands for the lines above the first header.
    static Key From(std::string_view text) {
        const size_t slash = text.find('/');
        if (slash == std::string_view::npos) return {{}, text};
        return {text.substr(0, slash), text.substr(slash + 1)};
    }
    bool operator==(const Key& other) const {
        return EqualsNoCase(section, other.section) && EqualsNoCase(name, other.name);
    }
};

/// One line of the file. Only an assignment has a name.
struct Line {
    // The untrimmed line, so that a rewrite can put it back unchanged. All the views here point
    // into the file's text, which must outlive them.
    std::string_view text;
    Key key;
    std::string_view value;
};

std::vector<Line> ParseLines(std::string_view file) {
    // Otherwise the final newline would count as the start of one more, empty line, and a rewrite
    // would add it to the file.
    if (file.ends_with('\n')) file.remove_suffix(1);
    std::vector<Line> lines;
    std::string_view section;
    for (const std::string_view text : Split(file, '\n')) {
        const std::string_view content = Trim(text);
        const bool isHeader = content.starts_with('[') && content.ends_with(']');
        if (isHeader) section = Trim(content.substr(1, content.size() - 2));

        // A header already carries the section that it opens, so even a section without
        // assignments has a line for InsertionPoint() to find.
        Line& line = lines.emplace_back(Line{text, {section, {}}, {}});
        const size_t equals = content.find('=');
        if (isHeader || equals == std::string_view::npos || content[0] == '#' || content[0] == ';')
            continue;
        line.key.name = Trim(content.substr(0, equals));
        line.value = Trim(content.substr(equals + 1));
    }
    return lines;
}

bool IsControl(char c) { return static_cast<uint8_t>(c) < ' '; }

/// A value that could not stand on its line as it is goes in quotation marks, with %XX escapes.
std::string Quote(std::string_view value) {
    // A leading quotation mark forces quoting because Unquote() would take it for its own. A
    // percent sign alone does not, since escapes count only inside quotation marks: `5%` stays as
    // it is, but with a space in front it becomes `" 5%25"`.
    if (Trim(value) == value && !value.starts_with('"') && std::ranges::none_of(value, IsControl))
        return std::string(value);
    std::string quoted = "\"";
    for (const char c : value)
        quoted += IsControl(c) || c == '%' ? "%" + ToHex(AsBytes(&c, 1)) : std::string(1, c);
    return quoted + '"';
}

std::string Unquote(std::string_view text) {
    if (text.size() < 2 || !text.starts_with('"') || !text.ends_with('"')) return std::string(text);
    text = text.substr(1, text.size() - 2);
    std::string value;
    while (!text.empty()) {
        const auto escaped =
            text[0] == '%' && text.size() >= 3 ? FromHex(text.substr(1, 2)) : std::nullopt;
        // A percent sign that starts no valid escape is kept as an ordinary character.
        value += escaped ? static_cast<char>(escaped->front()) : text[0];
        text.remove_prefix(escaped ? 3 : 1);
    }
    return value;
}

/// Where new assignments go: in place of the old ones, or else at the end of their section.
std::optional<size_t> InsertionPoint(const std::vector<Line>& lines, Key key) {
    std::optional<size_t> point;
    // Assignments without a section must stand above the first header, so the top of the file will
    // do even if no such line exists yet.
    if (key.section.empty()) point = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].key == key) return i;
        // Blank lines do not move the point, so a new assignment goes above the gap that separates
        // this section from the next.
        if (EqualsNoCase(lines[i].key.section, key.section) && !Trim(lines[i].text).empty())
            point = i + 1;
    }
    return point;
}

std::string WithValues(std::string_view file, Key key, const std::vector<std::string>& values) {
    std::string assignments;
    for (const std::string& value : values)
        assignments.append(key.name).append("=" + Quote(value) + "\n");

    const std::vector<Line> lines = ParseLines(file);
    const auto point = InsertionPoint(lines, key);
    std::string result;
    // Runs one step past the last line, because the insertion point may be the end of the file.
    // The old assignments of the key are dropped on the way, wherever they stand.
    for (size_t i = 0; i <= lines.size(); ++i) {
        if (i == point) result += assignments;
        if (i < lines.size() && lines[i].key != key) result.append(lines[i].text).append("\n");
    }
    // Without a point the section does not exist yet, so it is added at the end. Removing a key
    // from a missing section adds nothing.
    if (!point && !values.empty())
        result.append(result.empty() ? "[" : "\n[").append(key.section).append("]\n" + assignments);
    return result;
}

// A name with one of these characters could be read back as a shorter name, a header or a comment,
// and a control character such as a newline would break the line in two.
bool IsWritableKey(Key key) {
    return !key.name.empty() && key.name.find_first_of("=[#;") == std::string_view::npos &&
           std::ranges::none_of(key.name, IsControl) &&
           std::ranges::none_of(key.section, IsControl);
}

}  // namespace

Path SettingsPath() { return UserConfigFolder() / "settings.ini"; }

std::vector<std::string> ReadListSetting(std::string_view keyText) {
    // A missing file is normal for a reader, so the caller's last error is put back.
    const uint32_t errorBefore = GetLastError();
    const std::string file = ReadTextFile(SettingsPath(), kLargestFile).value_or("");
    SetLastError(errorBefore);

    const Key key = Key::From(keyText);
    std::vector<std::string> values;
    // Lines that are no assignments have an empty name, which an empty name in the key would
    // match.
    for (const Line& line : ParseLines(file))
        if (!key.name.empty() && line.key == key) values.push_back(Unquote(line.value));
    return values;
}

std::optional<std::string> FindSetting(std::string_view key) {
    const std::vector<std::string> values = ReadListSetting(key);
    if (values.empty()) return std::nullopt;
    // If a key is given more than once, the last one counts.
    return values.back();
}

std::string ReadSetting(std::string_view key, std::string_view fallback) {
    return FindSetting(key).value_or(std::string(fallback));
}

int32_t ReadIntSetting(std::string_view key, int32_t fallback) {
    const std::string text = ReadSetting(key);
    return (StartsWithNoCase(text, "0x") ? ParseInt(std::string_view(text).substr(2), 16)
                                         : ParseInt(text))
        .value_or(fallback);
}

bool WriteListSetting(std::string_view keyText, const std::vector<std::string>& values) {
    const Key key = Key::From(keyText);
    if (!IsWritableKey(key)) return FailWith(kErrorInvalidName);

    const FolderLock lock(UserConfigFolder());
    const auto file = ReadTextFile(SettingsPath(), kLargestFile);
    // Only a missing file may count as empty. Treating an unreadable one that way would wipe out
    // all other settings.
    if (!file && GetLastError() != kErrorFileNotFound) return false;
    const std::string changed = WithValues(file.value_or(""), key, values);
    return changed == file.value_or("") || SafeReplace(SettingsPath(), changed);
}

bool WriteSetting(std::string_view key, std::string_view value) {
    return WriteListSetting(key, {std::string(value)});
}

bool RemoveSetting(std::string_view key) { return WriteListSetting(key, {}); }

std::string RegistryKey(std::string_view keyPath, std::string_view valueName) {
    std::string section = "Registry\\" + std::string(keyPath);
    // Key::From() would end the section at a slash in the path: `A/B` with the value `C` becomes
    // `Registry\A\B/C`.
    std::ranges::replace(section, '/', '\\');
    return section.append("/").append(valueName);
}

}  // namespace kest
