#pragma once

#include <atomic>
#include <cstdarg>
#include <cstdint>
#include <span>
#include <string_view>

namespace kest {

/// The header that precedes the characters of every XString buffer.
struct XStringData {
    /// How many strings share the buffer; negative for a locked one, which is never shared.
    std::atomic<int32_t> references;
    int32_t length;
    int32_t capacity;  ///< Like the length, without the closing NUL.
};

/// A string of 8-bit characters with value semantics: Windows-1252 for texts, the host's own bytes
/// for file names. Copies share one buffer until one of them changes. Copies of a string may be
/// made and destroyed on different threads; a single object belongs to one thread at a time.
///
/// Indexes and counts are clamped unless stated otherwise. Searches stop at the first NUL.
class XString {
public:
    XString();
    XString(const XString& other);
    XString(XString&& other) noexcept;
    /// Null, and a string-table id in pointer form, give an empty string.
    XString(const char* text);
    /// Exactly `count` bytes, NULs included.
    XString(const char* text, int count);
    explicit XString(char character, int count = 1);
    explicit XString(std::string_view text);
    explicit XString(const char16_t* text);
    XString(const char16_t* text, int count);
    ~XString();

    XString& operator=(const XString& other);
    XString& operator=(XString&& other) noexcept;
    XString& operator=(const char* text);
    XString& operator=(char character);
    XString& operator=(const char16_t* text);

    int GetLength() const { return Data()->length; }
    int GetAllocLength() const { return Data()->capacity; }
    /// Also true for a string that starts with a NUL.
    bool IsEmpty() const { return m_text[0] == '\0'; }
    operator const char*() const { return m_text; }
    const char* GetString() const { return m_text; }
    /// All GetLength() characters, NULs included.
    std::string_view View() const { return {m_text, static_cast<size_t>(GetLength())}; }
    /// `index` must lie below the length.
    void SetAt(int index, char character);
    void Empty();

    /// A private, writable buffer of at least that capacity, holding the present text.
    char* GetBuffer(int minimumCapacity);
    /// Sets the length after writing through GetBuffer; -1 measures up to the first NUL.
    void ReleaseBuffer(int length = -1);
    char* GetBufferSetLength(int length);
    void FreeExtra();
    /// Keeps the buffer from being shared, so that the pointer stays this string's own.
    char* LockBuffer();
    void UnlockBuffer();

    XString& operator+=(const XString& other);
    XString& operator+=(const char* text);
    XString& operator+=(char character);
    /// These drop the trailing NULs of both operands.
    friend XString operator+(const XString& a, const XString& b) {
        return Join(a.View(), b.View());
    }
    friend XString operator+(const XString& a, const char* b) { return Join(a.View(), b ? b : ""); }
    friend XString operator+(const char* a, const XString& b) { return Join(a ? a : "", b.View()); }
    friend XString operator+(const XString& a, char b) { return Join(a.View(), {&b, 1}); }
    friend XString operator+(char a, const XString& b) { return Join({&a, 1}, b.View()); }

    /// Byte order, as strcmp.
    int Compare(const char* text) const;
    bool operator==(const char* text) const { return Compare(text) == 0; }
    bool operator==(const XString& other) const { return Compare(other) == 0; }

    XString Mid(int first, int count) const;
    XString Mid(int first) const;
    XString Left(int count) const;
    XString Right(int count) const;
    /// The leading run of characters that are, or are not, in `set`.
    XString SpanIncluding(const char* set) const;
    XString SpanExcluding(const char* set) const;

    /// These return an index, or -1.
    int Find(char character, int start = 0) const;
    int Find(const char* text, int start = 0) const;
    int ReverseFind(char character) const;
    int FindOneOf(const char* set) const;

    /// Only the ASCII letters change case.
    void MakeUpper();
    void MakeLower();
    void MakeReverse();
    /// These return the number of occurrences.
    int Replace(char from, char to);
    int Replace(const char* from, const char* to);
    int Remove(char character);
    /// These return the new length.
    int Insert(int index, char character);
    int Insert(int index, const char* text);
    /// Returns the length before the deletion.
    int Delete(int index, int count = 1);
    void TrimLeft(const char* set = kWhiteSpace);
    void TrimLeft(char character);
    void TrimRight(const char* set = kWhiteSpace);
    void TrimRight(char character);
    /// There is one code page only, so these merely un-share the buffer.
    void AnsiToOem() { CopyBeforeWrite(); }
    void OemToAnsi() { CopyBeforeWrite(); }

    /// Formats as PrintfV does. The arguments may point into this string.
    void Format(const char* format, ...);
    void Format(uint32_t formatId, ...);
    void FormatV(const char* format, va_list arguments);
    /// False, leaving the string empty, when the string table has no such text.
    bool LoadString(uint32_t id);

private:
    static constexpr char kWhiteSpace[] = " \t\n\v\f\r";

    static XString Join(std::string_view first, std::string_view second);

    XStringData* Data() const { return reinterpret_cast<XStringData*>(m_text) - 1; }
    bool IsLocked() const;
    bool CanWrite(int capacity) const;
    int IndexOf(const char* position) const;
    void SetLength(int length);
    void Reallocate(int capacity, std::string_view text);
    void Release();
    void CopyBeforeWrite();
    void AssignCopy(std::string_view text);
    void AssignWide(std::u16string_view text);
    void ConcatInPlace(std::string_view text);
    int InsertRun(int index, std::string_view text);

    char* m_text;
};

const XString& XGetEmptyString();

/// The length of `text`; 0 for null.
int SafeStrlen(const char* text);

/// Field number `index` (from 0) of `text`. When there is no such field the target is emptied and
/// the result is false; a null text leaves the target alone.
bool XExtractSubString(XString& target, const char* text, int index, char separator = '\n');

/// Replaces the markers %1 to %9 and %A to %Z by `texts`; a marker without a text becomes '?'.
void XFormatStrings(XString& target, const char* format, std::span<const char* const> texts);

/// The same for a format from the string table. An unknown id leaves the target unchanged.
void XFormatString1(XString& target, uint32_t formatId, const char* text);
void XFormatString2(XString& target, uint32_t formatId, const char* first, const char* second);

}  // namespace kest
