// XString: its buffer, construction, assignment and concatenation.

#include "core/x_string.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <utility>

#include "platform/base/text_encoding.h"

namespace kest {
namespace {

static_assert(sizeof(XString) == sizeof(char*) && sizeof(XStringData) == 12);

constexpr int32_t kLocked = -1;
constexpr uintptr_t kLastStringId = 0xFFFF;

// Read-only: every writer first moves to a buffer of its own.
constexpr struct {
    XStringData header{kLocked, 0, 0};
    char text = '\0';
} kEmptyBuffer;

char* EmptyText() { return const_cast<char*>(&kEmptyBuffer.text); }

int CheckedLength(size_t length) {
    if (length >= std::numeric_limits<int32_t>::max()) throw std::bad_alloc();
    return static_cast<int>(length);
}

std::string_view WithoutTrailingNuls(std::string_view text) {
    return text.substr(0, text.find_last_not_of('\0') + 1);
}

}  // namespace

XString::XString() : m_text(EmptyText()) {}

XString::XString(const XString& other) : XString() {
    if (other.Data()->references < 0) {
        AssignCopy(other.m_text);
    } else {
        m_text = other.m_text;
        ++Data()->references;
    }
}

XString::XString(XString&& other) noexcept : m_text(std::exchange(other.m_text, EmptyText())) {}

XString::XString(const char* text)
    : XString(std::string_view(reinterpret_cast<uintptr_t>(text) > kLastStringId ? text : "")) {}

XString::XString(const char* text, int count)
    : XString(std::string_view(text, std::max(count, 0))) {}

XString::XString(std::string_view text) : XString() {
    if (!text.empty()) Reallocate(CheckedLength(text.size()), text);
}

XString::XString(char character, int count) : XString() {
    if (count > 0) std::memset(GetBufferSetLength(count), character, count);
}

XString::XString(const char16_t* text) : XString() { *this = text; }

XString::XString(const char16_t* text, int count) : XString() {
    if (count > 0) AssignWide({text, static_cast<size_t>(count)});
}

XString::~XString() { Release(); }

XString& XString::operator=(const XString& other) {
    if (this == &other || m_text == other.m_text) return *this;
    if (IsLocked() || other.Data()->references < 0) {
        AssignCopy(other.View());
    } else {
        Release();
        m_text = other.m_text;
        ++Data()->references;
    }
    return *this;
}

XString& XString::operator=(XString&& other) noexcept {
    if (IsLocked() || other.IsLocked()) return *this = other;
    std::swap(m_text, other.m_text);
    return *this;
}

XString& XString::operator=(const char* text) {
    AssignCopy(text ? text : "");
    return *this;
}

XString& XString::operator=(char character) {
    AssignCopy({&character, 1});
    return *this;
}

XString& XString::operator=(const char16_t* text) {
    AssignWide(text ? text : u"");
    return *this;
}

void XString::SetAt(int index, char character) {
    CopyBeforeWrite();
    m_text[index] = character;
}

void XString::Empty() {
    if (GetLength() == 0) return;
    if (IsLocked()) {
        SetLength(0);
    } else {
        Release();
    }
}

char* XString::GetBuffer(int minimumCapacity) {
    if (!CanWrite(minimumCapacity)) Reallocate(std::max(minimumCapacity, GetLength()), View());
    return m_text;
}

void XString::ReleaseBuffer(int length) {
    CopyBeforeWrite();
    SetLength(length < 0 ? static_cast<int>(strnlen(m_text, GetAllocLength()))
                         : std::min(length, GetAllocLength()));
}

char* XString::GetBufferSetLength(int length) {
    GetBuffer(length);
    SetLength(std::max(length, 0));
    return m_text;
}

void XString::FreeExtra() {
    if (GetLength() == GetAllocLength()) return;
    XString exact(View());
    std::swap(m_text, exact.m_text);
}

char* XString::LockBuffer() {
    GetBuffer(0);
    Data()->references = kLocked;
    return m_text;
}

void XString::UnlockBuffer() {
    if (IsLocked()) Data()->references = 1;
}

XString& XString::operator+=(const XString& other) {
    ConcatInPlace(other.View());
    return *this;
}

XString& XString::operator+=(const char* text) {
    ConcatInPlace(text ? text : "");
    return *this;
}

XString& XString::operator+=(char character) {
    ConcatInPlace({&character, 1});
    return *this;
}

XString XString::Join(std::string_view first, std::string_view second) {
    first = WithoutTrailingNuls(first);
    second = WithoutTrailingNuls(second);
    XString result;
    if (const int length = CheckedLength(first.size() + second.size()); length > 0) {
        std::ranges::copy(second, std::ranges::copy(first, result.GetBufferSetLength(length)).out);
    }
    return result;
}

bool XString::IsLocked() const { return m_text != EmptyText() && Data()->references < 0; }

bool XString::CanWrite(int capacity) const {
    return m_text != EmptyText() && Data()->references <= 1 && GetAllocLength() >= capacity;
}

void XString::SetLength(int length) {
    if (m_text == EmptyText()) return;
    Data()->length = length;
    m_text[length] = '\0';
}

// The old buffer goes last, so `text` may lie in it and a failed allocation changes nothing.
void XString::Reallocate(int capacity, std::string_view text) {
    auto* data =
        new (::operator new(sizeof(XStringData) + capacity + 1)) XStringData{1, 0, capacity};
    char* characters = reinterpret_cast<char*>(data + 1);
    std::ranges::copy(text, characters);
    characters[capacity] = '\0';
    Release();
    m_text = characters;
    SetLength(static_cast<int>(text.size()));
}

void XString::Release() {
    if (m_text == EmptyText()) return;
    if (--Data()->references <= 0) ::operator delete(Data());
    m_text = EmptyText();
}

void XString::CopyBeforeWrite() {
    if (Data()->references > 1) Reallocate(GetLength(), View());
}

void XString::AssignCopy(std::string_view text) {
    const int length = CheckedLength(text.size());
    if (CanWrite(length + 1)) {
        std::char_traits<char>::move(m_text, text.data(), length);
        SetLength(length);
    } else {
        Reallocate(length + 1, text);
    }
}

void XString::AssignWide(std::u16string_view text) {
    if (text.empty()) return Empty();
    GetBuffer(CheckedLength(2 * text.size()));
    AssignCopy(Utf16ToCp1252(text));
}

void XString::ConcatInPlace(std::string_view text) {
    if (text.empty()) return;
    const int length = CheckedLength(GetLength() + text.size());
    if (CanWrite(length)) {
        std::memmove(m_text + GetLength(), text.data(), text.size());
        SetLength(length);
    } else {
        XString joined = Join(View(), text);
        std::swap(m_text, joined.m_text);
    }
}

const XString& XGetEmptyString() {
    static const XString empty;
    return empty;
}

int SafeStrlen(const char* text) { return text ? static_cast<int>(std::strlen(text)) : 0; }

}  // namespace kest
