#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kest::orbisdb {

class hlvCSeqStream;

/// UTF-16 text without embedded zeros. A string is either *without text* (c_str() is null) or has
/// a text, which may be empty; the two differ in every comparison, and "without" sorts first.
/// Null pointers are accepted wherever a text is. 8-bit text is Windows-1252, and case folding
/// covers the ASCII letters only. Positions count code units; -1 is "not found".
class hlvstring_t {
public:
    struct less {
        bool operator()(const hlvstring_t& a, const hlvstring_t& b) const {
            return a.m_text < b.m_text;
        }
    };
    struct greater {
        bool operator()(const hlvstring_t& a, const hlvstring_t& b) const {
            return a.m_text > b.m_text;
        }
    };

    hlvstring_t() = default;
    hlvstring_t(const char16_t* text) { assign(text); }
    /// Takes `text` up to its first zero.
    explicit hlvstring_t(std::u16string_view text);

    void assign(const char16_t* text);
    hlvstring_t& operator=(const char16_t* text);
    hlvstring_t& operator=(const char* text);
    void from_char_array(const char16_t* text) { assign(text); }
    void from_char_array(const char* text);

    /// Copies the text and its terminator or, with a count, fills exactly `count` units with the
    /// text's beginning and zeros.
    void to_char_array(char16_t* out, int32_t count = -1) const;
    void to_char_array(char* out, int32_t count = -1) const;

    const char16_t* c_str() const { return m_text ? m_text->c_str() : nullptr; }
    operator const char16_t*() const { return c_str(); }
    /// The text; empty when there is none.
    std::u16string_view view() const { return m_text ? *m_text : std::u16string_view(); }
    int32_t length() const { return static_cast<int32_t>(view().size()); }
    /// The position is not checked. Shorten the text with resize, not by storing a zero.
    char16_t& operator[](int32_t position) { return (*m_text)[position]; }
    char16_t operator[](int32_t position) const { return (*m_text)[position]; }

    /// Appends at most `count` units (-1: all), in amortised constant time per unit.
    void append(const char16_t* text, int32_t count = -1);
    hlvstring_t& operator+=(const char16_t* text);
    hlvstring_t& operator+=(char16_t unit);
    hlvstring_t operator+(const char16_t* text) const;

    /// Cuts the text to `length` units. It never becomes longer, but afterwards there is one.
    void resize(int32_t length);
    /// Without text when `position` lies outside. A negative count means "to the end".
    hlvstring_t substr(int32_t position, int32_t count = -1) const;

    int32_t find_first_of(char16_t unit, int32_t start = 0) const;
    int32_t find_first_not_of(char16_t unit, int32_t start = 0) const;
    /// Search downwards from `start` (-1: the last unit).
    int32_t find_last_of(char16_t unit, int32_t start = -1) const;
    int32_t find_last_not_of(char16_t unit, int32_t start = -1) const;
    /// An empty text is never found; a null text is "found" at `start`.
    int32_t find(const char16_t* text, int32_t start = 0) const;
    int32_t find(char16_t unit, int32_t start = 0) const { return find_first_of(unit, start); }

    hlvstring_t& trim_left(const char16_t* set);
    hlvstring_t& trim_right(const char16_t* set);
    hlvstring_t& trim(const char16_t* set) { return trim_left(set).trim_right(set); }
    hlvstring_t& to_lower();
    hlvstring_t& to_upper();

    bool operator==(const hlvstring_t& other) const = default;
    bool operator==(const char16_t* text) const;
    /// True when the texts are equal but for case.
    bool compare_nocase(const char16_t* text) const;

    /// The stream form: a 32-bit count, the size of one character (2; 1 is read too), and the
    /// characters. A count of 0 loads as "without text". A failed load changes nothing.
    bool save(hlvCSeqStream* stream) const;
    bool load(hlvCSeqStream* stream);

private:
    bool Contains(int32_t position) const { return position >= 0 && position < length(); }

    std::optional<std::u16string> m_text;
};

/// The UTF-16 text in `size` bytes of any alignment, up to its first zero.
std::u16string TextFromBytes(const void* bytes, size_t size);

}  // namespace kest::orbisdb
