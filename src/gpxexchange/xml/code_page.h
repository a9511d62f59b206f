#pragma once

#include <array>
#include <string_view>

namespace kest::tracklane {

/// The number of the code page that an XML declaration names; 0 for an unknown name.
int CodePageFromName(std::string_view name);
/// "windows-1252" for an unknown number.
std::string_view NameOfCodePage(int codePage);

/// The characters of a code page that take one byte each. Windows-1252 stands in for number 0 and
/// for a code page that the system's converter lacks.
class CodePage {
public:
    explicit CodePage(int number = 0);

    int Number() const { return m_number; }
    /// U+FFFD for a byte that is no character by itself.
    char16_t Decode(uint8_t byte) const { return m_units[byte]; }
    /// A blank for a character that the code page lacks.
    uint8_t Encode(char16_t unit) const;

private:
    int m_number;
    std::array<char16_t, 256> m_units;
};

}  // namespace kest::tracklane
