#include "objectdb/base/wide_string.h"

#include <algorithm>
#include <cstring>

#include "objectdb/base/stream_io.h"
#include "platform/base/ascii.h"
#include "platform/base/text_encoding.h"
#include "platform/base/types.h"

namespace kest::orbisdb {
namespace {

constexpr uint8_t kNarrowUnit = 1;
constexpr uint8_t kWideUnit = 2;

int32_t Position(size_t found) {
    return found == std::u16string_view::npos ? -1 : static_cast<int32_t>(found);
}

template <typename Char>
void CopyOut(std::basic_string_view<Char> text, Char* out, int32_t count) {
    const size_t size = count < 0 ? text.size() + 1 : count;
    std::fill(out + text.copy(out, size), out + size, Char{});
}

}  // namespace

std::u16string TextFromBytes(const void* bytes, size_t size) {
    std::u16string text(size / kWideUnit, u'\0');
    if (!text.empty()) std::memcpy(text.data(), bytes, text.size() * kWideUnit);
    text.resize(std::min(text.size(), text.find(u'\0')));
    return text;
}

hlvstring_t::hlvstring_t(std::u16string_view text) : m_text(text.substr(0, text.find(u'\0'))) {}

void hlvstring_t::assign(const char16_t* text) {
    if (text) {
        m_text = text;
    } else {
        m_text.reset();
    }
}

hlvstring_t& hlvstring_t::operator=(const char16_t* text) {
    assign(text);
    return *this;
}

hlvstring_t& hlvstring_t::operator=(const char* text) {
    from_char_array(text);
    return *this;
}

void hlvstring_t::from_char_array(const char* text) {
    assign(text ? Cp1252ToUtf16(text).c_str() : nullptr);
}

void hlvstring_t::to_char_array(char16_t* out, int32_t count) const { CopyOut(view(), out, count); }

void hlvstring_t::to_char_array(char* out, int32_t count) const {
    CopyOut<char>(Utf16ToCp1252(view()), out, count);
}

void hlvstring_t::append(const char16_t* text, int32_t count) {
    if (!text || count < -1) return;
    int32_t size = 0;
    while (size != count && text[size] != 0) ++size;
    if (size == 0) return;

    if (!m_text) m_text.emplace();
    m_text->append(text, size);
}

hlvstring_t& hlvstring_t::operator+=(const char16_t* text) {
    append(text);
    return *this;
}

hlvstring_t& hlvstring_t::operator+=(char16_t unit) {
    append(&unit, 1);
    return *this;
}

hlvstring_t hlvstring_t::operator+(const char16_t* text) const {
    hlvstring_t joined = *this;
    joined.append(text);
    return joined;
}

void hlvstring_t::resize(int32_t newLength) {
    if (newLength < 0) return;
    if (!m_text) m_text.emplace();
    m_text->resize(std::min(newLength, length()));
}

hlvstring_t hlvstring_t::substr(int32_t position, int32_t count) const {
    if (!Contains(position)) return {};
    return hlvstring_t(view().substr(position, count < 0 ? length() : count));
}

int32_t hlvstring_t::find_first_of(char16_t unit, int32_t start) const {
    return Contains(start) ? Position(view().find(unit, start)) : -1;
}

int32_t hlvstring_t::find_first_not_of(char16_t unit, int32_t start) const {
    return Contains(start) ? Position(view().find_first_not_of(unit, start)) : -1;
}

int32_t hlvstring_t::find_last_of(char16_t unit, int32_t start) const {
    if (start == -1) start = length() - 1;
    return Contains(start) ? Position(view().find_last_of(unit, start)) : -1;
}

int32_t hlvstring_t::find_last_not_of(char16_t unit, int32_t start) const {
    if (start == -1) start = length() - 1;
    return Contains(start) ? Position(view().find_last_not_of(unit, start)) : -1;
}

int32_t hlvstring_t::find(const char16_t* text, int32_t start) const {
    if (!text) return start;
    return *text != 0 && Contains(start) ? Position(view().find(text, start)) : -1;
}

hlvstring_t& hlvstring_t::trim_left(const char16_t* set) {
    if (m_text) m_text->erase(0, m_text->find_first_not_of(ViewOrEmpty(set)));
    return *this;
}

hlvstring_t& hlvstring_t::trim_right(const char16_t* set) {
    resize(Position(view().find_last_not_of(ViewOrEmpty(set))) + 1);
    return *this;
}

hlvstring_t& hlvstring_t::to_lower() {
    if (m_text) m_text = AsciiLower(view());
    return *this;
}

hlvstring_t& hlvstring_t::to_upper() {
    if (m_text) m_text = AsciiUpper(view());
    return *this;
}

bool hlvstring_t::operator==(const char16_t* text) const {
    return m_text && text ? *m_text == text : !m_text && !text;
}

bool hlvstring_t::compare_nocase(const char16_t* text) const {
    return m_text && text ? EqualsNoCase(*m_text, text) : !m_text && !text;
}

bool hlvstring_t::save(hlvCSeqStream* stream) const {
    return WriteNumbers(*stream, length(), kWideUnit) &&
           WriteExactly(*stream, c_str(), length() * kWideUnit);
}

bool hlvstring_t::load(hlvCSeqStream* stream) {
    int32_t count = 0;
    uint8_t unit = 0;
    if (!ReadNumbers(*stream, count, unit)) return false;
    if (count == 0) {
        m_text.reset();
        return true;
    }

    Bytes bytes;
    if (unit != kNarrowUnit && unit != kWideUnit) return false;
    if (!ReadCounted(*stream, int64_t{count} * unit, bytes)) return false;
    *this = hlvstring_t(unit == kWideUnit ? TextFromBytes(bytes.data(), bytes.size())
                                          : Cp1252ToUtf16(AsText(bytes)));
    return true;
}

}  // namespace kest::orbisdb
