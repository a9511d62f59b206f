#pragma once

#include <charconv>
#include <string>
#include <string_view>
#include <system_error>

namespace kest::wirelink {

/// Text up to the first of the characters `stops`; at least one character.
struct TextUntil {
    std::string& text;
    std::string_view stops;
};

/// Reads fields from the front of a text, much as `scanf` does, but whatever the locale.
class TextScanner {
public:
    explicit TextScanner(std::string_view text) : m_rest(text) {}

    /// Each item is a literal that must follow, or a variable that receives a character, a number
    /// or a TextUntil. Stops at the first that does not fit; what follows the last one is left.
    template <class... Items>
    bool Scan(Items&&... items) {
        return (Take(items) && ...);
    }

private:
    bool Take(const char* literal) {
        return m_rest.starts_with(literal) && Skip(std::string_view(literal).size());
    }

    bool Take(char& character) {
        if (m_rest.empty()) return false;
        character = m_rest.front();
        return Skip(1);
    }

    bool Take(TextUntil& field) {
        field.text = m_rest.substr(0, m_rest.find_first_of(field.stops));
        return !field.text.empty() && Skip(field.text.size());
    }

    template <class T>
    requires std::is_arithmetic_v<T>
    bool Take(T& number) {
        const auto [end, error] =
            std::from_chars(m_rest.data(), m_rest.data() + m_rest.size(), number);
        return error == std::errc() && Skip(end - m_rest.data());
    }

    bool Skip(size_t count) {
        m_rest.remove_prefix(count);
        return true;
    }

    std::string_view m_rest;
};

template <class... Items>
bool ScanText(std::string_view text, Items&&... items) {
    return TextScanner(text).Scan(items...);
}

}  // namespace kest::wirelink
