#pragma once

#include <forward_list>
#include <string>

namespace kest::orbisdb {

/// Converts arguments between UTF-16 and Windows-1252 and keeps every result until it is
/// destroyed. Null gives null, and a text that already has the wanted form passes through.
class hlvCConvertHelper {
public:
    hlvCConvertHelper() = default;
    hlvCConvertHelper(const hlvCConvertHelper&) = delete;
    hlvCConvertHelper& operator=(const hlvCConvertHelper&) = delete;

    const char* ToAnsi(const char16_t* text);
    const char* ToAnsi(const char* text) { return text; }
    const char16_t* ToUnicode(const char* text);
    const char16_t* ToUnicode(const char16_t* text) { return text; }

private:
    std::forward_list<std::string> m_narrow;
    std::forward_list<std::u16string> m_wide;
};

}  // namespace kest::orbisdb
