// XString: extraction, search and changes in place.

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "core/x_string.h"
#include "platform/base/ascii.h"

namespace kest {

int XString::Compare(const char* text) const { return std::strcmp(m_text, text ? text : ""); }

XString XString::Mid(int first, int count) const {
    first = std::clamp(first, 0, GetLength());
    count = std::clamp(count, 0, GetLength() - first);
    if (count > 0 && count == GetLength()) return *this;
    return XString(m_text + first, count);
}

XString XString::Mid(int first) const { return Mid(first, GetLength()); }

XString XString::Left(int count) const { return Mid(0, count); }

XString XString::Right(int count) const { return Mid(GetLength() - std::max(count, 0)); }

XString XString::SpanIncluding(const char* set) const {
    return Left(static_cast<int>(std::strspn(m_text, set)));
}

XString XString::SpanExcluding(const char* set) const {
    return Left(static_cast<int>(std::strcspn(m_text, set)));
}

int XString::IndexOf(const char* position) const {
    return position ? static_cast<int>(position - m_text) : -1;
}

int XString::Find(char character, int start) const {
    start = std::max(start, 0);
    return start < GetLength() ? IndexOf(std::strchr(m_text + start, character)) : -1;
}

int XString::Find(const char* text, int start) const {
    start = std::max(start, 0);
    return start <= GetLength() ? IndexOf(std::strstr(m_text + start, text)) : -1;
}

int XString::ReverseFind(char character) const { return IndexOf(std::strrchr(m_text, character)); }

int XString::FindOneOf(const char* set) const { return IndexOf(std::strpbrk(m_text, set)); }

void XString::MakeUpper() {
    CopyBeforeWrite();
    for (char* c = m_text; *c; ++c) *c = AsciiUpper(*c);
}

void XString::MakeLower() {
    CopyBeforeWrite();
    for (char* c = m_text; *c; ++c) *c = AsciiLower(*c);
}

void XString::MakeReverse() {
    CopyBeforeWrite();
    std::reverse(m_text, m_text + std::strlen(m_text));
}

int XString::Replace(char from, char to) {
    if (from == to) return 0;
    CopyBeforeWrite();
    const auto count = std::ranges::count(View(), from);
    std::replace(m_text, m_text + GetLength(), from, to);
    return static_cast<int>(count);
}

int XString::Replace(const char* from, const char* to) {
    const size_t fromLength = SafeStrlen(from);
    if (fromLength == 0) return 0;

    std::string result;
    std::string_view rest = View();
    int count = 0;
    for (size_t at; (at = rest.find(from)) != rest.npos; ++count) {
        result.append(rest, 0, at).append(to ? to : "");
        rest.remove_prefix(at + fromLength);
    }
    if (count == 0) return 0;
    result.append(rest);

    const int length = static_cast<int>(result.size());
    if (!CanWrite(length)) Reallocate(length, {});
    result.copy(GetBufferSetLength(length), length);
    return count;
}

int XString::Remove(char character) {
    CopyBeforeWrite();
    const int before = GetLength();
    SetLength(IndexOf(std::remove(m_text, m_text + before, character)));
    return before - GetLength();
}

int XString::Insert(int index, char character) { return InsertRun(index, {&character, 1}); }

int XString::Insert(int index, const char* text) {
    // Copied because the text may lie in the buffer that is about to move.
    return InsertRun(index, std::string(text ? text : ""));
}

int XString::InsertRun(int index, std::string_view text) {
    const int before = GetLength();
    if (text.empty()) return before;
    index = std::clamp(index, 0, before);
    char* gap = GetBufferSetLength(before + static_cast<int>(text.size())) + index;
    std::memmove(gap + text.size(), gap, before - index);
    text.copy(gap, text.size());
    return GetLength();
}

int XString::Delete(int index, int count) {
    const int before = GetLength();
    index = std::max(index, 0);
    count = std::min(count, before - index);
    if (count > 0) {
        CopyBeforeWrite();
        std::memmove(m_text + index, m_text + index + count, before - index - count);
        SetLength(before - count);
    }
    return before;
}

void XString::TrimLeft(const char* set) {
    CopyBeforeWrite();
    Delete(0, static_cast<int>(std::strspn(m_text, set)));
}

void XString::TrimLeft(char character) {
    const char set[] = {character, '\0'};
    TrimLeft(set);
}

void XString::TrimRight(const char* set) {
    CopyBeforeWrite();
    SetLength(static_cast<int>(View().find_last_not_of(set) + 1));
}

void XString::TrimRight(char character) {
    const char set[] = {character, '\0'};
    TrimRight(set);
}

bool XExtractSubString(XString& target, const char* text, int index, char separator) {
    if (!text) return false;
    std::string_view rest = text;
    for (; index > 0; --index) {
        const size_t at = rest.find(separator);
        if (at == rest.npos) {
            target.Empty();
            return false;
        }
        rest.remove_prefix(at + 1);
    }
    target = XString(rest.substr(0, rest.find(separator)));
    return true;
}

}  // namespace kest
