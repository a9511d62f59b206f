/*
 * Turns the bytes of FileStream into UTF-16 units and back, by the encoding in m_kind. Reading
 * goes from GetChar through DecodeCharacter to GetByte and gathers units in m_decoded; writing
 * brings each text and number down to PutUnit, which encodes one unit at a time into PutByte.
 * OnOpened settles the encoding of a file that is read, and SetEncoding can change it while text
 * is being read.
 */
#include "gpxexchange/xml/text_file_stream.h"

#include <bit>

#include "gpxexchange/xml/surrogates.h"
#include "platform/base/ascii.h"

namespace kest::tracklane {
namespace {

constexpr size_t kBlockUnits = 80;
constexpr char16_t kByteOrderMark = 0xFEFF;

}  // namespace

void hlvCUtf8_FileStm::OnOpened() {
    m_decoded.clear();
    m_nextUnit = 0;
    if (IsWriting()) {
        // U+FEFF goes through the encoder in force, so it comes out as EF BB BF in UTF-8 and as FF
        // FE in little-endian UTF-16.
        if (m_kind != Kind::CodePage) PutUnit(kByteOrderMark);
    } else {
        m_kind = SkipMark("\xEF\xBB\xBF") ? Kind::Utf8
                 : SkipMark("\xFF\xFE")   ? Kind::Utf16Little
                 : SkipMark("\xFE\xFF")   ? Kind::Utf16Big
                                          : Kind::CodePage;
    }
}

bool hlvCUtf8_FileStm::SetEncoding(const char16_t* name) {
    if (!name) return false;
    if (EqualsNoCase(name, u"UTF-8")) {
        m_kind = Kind::Utf8;
    } else if (EqualsNoCase(name, u"unicodeFFFE")) {
        m_kind = Kind::Utf16Big;
    } else if (EqualsNoCase(name, u"UTF-16")) {
        // Files of both byte orders declare this name, and then the mark has told them apart.
        if (!IsOpen() || m_kind != Kind::Utf16Big) m_kind = Kind::Utf16Little;
    } else {
        m_kind = Kind::CodePage;
        m_codePage = CodePage(CodePageFromName(Utf16ToCp1252(name)));
    }
    return true;
}

hlvstring_t hlvCUtf8_FileStm::GetEncoding() const {
    if (m_kind == Kind::CodePage) return Widen(NameOfCodePage(m_codePage.Number()));
    // Both byte orders share this name; passing it back to SetEncoding keeps the order of an open
    // file.
    return m_kind == Kind::Utf8 ? u"UTF-8" : u"UTF-16";
}

char16_t hlvCUtf8_FileStm::GetChar() {
    if (!IsOpen()) return kEndOfText;
    if (m_nextUnit == m_decoded.size()) {
        m_decoded.clear();
        m_nextUnit = 0;
        // A pair of surrogates that follows 79 units makes a block of 81. A decoding stop keeps
        // the units before it, and the text ends only when a block stays empty.
        while (m_decoded.size() < kBlockUnits) {
            const std::optional<char32_t> character = DecodeCharacter();
            if (!character) break;
            AppendCharacter(m_decoded, *character);
        }
    }
    return m_decoded.empty() ? kEndOfText : m_decoded[m_nextUnit++];
}

std::optional<char32_t> hlvCUtf8_FileStm::DecodeCharacter() {
    const int first = GetByte();
    if (first < 0) return std::nullopt;
    if (m_kind == Kind::CodePage) return m_codePage.Decode(static_cast<uint8_t>(first));
    if (m_kind == Kind::Utf8) return first < 0x80 ? first : DecodeUtf8(first);

    const int second = GetByte();
    if (second < 0) return std::nullopt;
    return m_kind == Kind::Utf16Little ? second << 8 | first : first << 8 | second;
}

std::optional<char32_t> hlvCUtf8_FileStm::DecodeUtf8(int lead) {
    const int length = std::countl_one(static_cast<uint8_t>(lead));
    if (length < 2 || length > 4) return std::nullopt;

    // The shift binds before the mask, which strips the length bits: for E2 82 AC the length is 3,
    // the lead gives 2, and the next bytes make 0x82 and then 0x20AC.
    char32_t character = lead & 0x7F >> length;
    for (int i = 1; i < length; ++i) {
        const int byte = GetByte();
        // The -1 of the end fails this test too, since its bits under the mask are 0xC0.
        if ((byte & 0xC0) != 0x80) return std::nullopt;
        character = character << 6 | (byte & 0x3F);
    }
    // A caller of GetChar could not tell a decoded U+FFFF from kEndOfText.
    if (character == 0xFFFE || character == kEndOfText) return std::nullopt;
    return character;
}

hlvBCStream& hlvCUtf8_FileStm::WriteDouble(double value) {
    return WriteTextA(FormatFixed(value, 6).c_str());
}

hlvBCStream& hlvCUtf8_FileStm::WriteInt(int32_t value) {
    return WriteTextA(std::to_string(value).c_str());
}

hlvBCStream& hlvCUtf8_FileStm::WriteTextA(const char* text) {
    for (; text && *text; ++text) PutUnit(Cp1252ToUnicode(*text));
    return *this;
}

hlvBCStream& hlvCUtf8_FileStm::WriteText(const char16_t* text) {
    for (; text && *text; ++text) PutUnit(*text);
    return *this;
}

void hlvCUtf8_FileStm::PutUnit(char16_t unit) {
    if (m_kind == Kind::Utf8) {
        PutUtf8(unit);
    } else if (m_kind == Kind::CodePage) {
        PutByte(m_codePage.Encode(unit));
    } else {
        PutByte(m_kind == Kind::Utf16Big ? unit >> 8 : unit & 0xFF);
        PutByte(m_kind == Kind::Utf16Big ? unit & 0xFF : unit >> 8);
    }
}

void hlvCUtf8_FileStm::PutUtf8(char16_t unit) {
    if (unit < 0x80) {
        PutByte(unit);
        return;
    }
    if (unit < 0x800) {
        PutByte(0xC0 | unit >> 6);
    } else {
        PutByte(0xE0 | unit >> 12);
        PutByte(0x80 | (unit >> 6 & 0x3F));
    }
    PutByte(0x80 | (unit & 0x3F));
}

}  // namespace kest::tracklane
