#pragma once

#include <optional>
#include <string>

#include "gpxexchange/xml/code_page.h"
#include "gpxexchange/xml/file_stream.h"

namespace kest::tracklane {

/// A text file in UTF-8, UTF-16 or a code page. A new file starts with the byte-order mark of the
/// encoding set before Open. A file that is read is in the encoding of its mark, or else in the
/// code page, until SetEncoding says otherwise.
///
/// Text is decoded ahead in blocks of 80 units, and a new encoding applies from the next block.
/// Malformed UTF-8 is skipped; at the start of a block it ends the text.
class hlvCUtf8_FileStm : public FileStream {
public:
    bool IsEof() const override { return FileStream::IsEof() && m_nextUnit == m_decoded.size(); }
    char16_t GetChar() override;

    /// Six decimals.
    hlvBCStream& WriteDouble(double value) override;
    hlvBCStream& WriteInt(int32_t value) override;
    hlvBCStream& WriteTextA(const char* text) override;
    hlvBCStream& WriteText(const char16_t* text) override;

    /// An unknown name means Windows-1252.
    bool SetEncoding(const char16_t* name) override;
    hlvstring_t GetEncoding() const override;
    uint32_t GetSize() const override { return static_cast<uint32_t>(FileSize()); }
    uint32_t GetPosition() const override { return static_cast<uint32_t>(BytesRead()); }

private:
    enum class Kind { CodePage, Utf8, Utf16Little, Utf16Big };

    void OnOpened() override;
    std::optional<char32_t> DecodeCharacter();
    std::optional<char32_t> DecodeUtf8(int lead);
    void PutUnit(char16_t unit);
    void PutUtf8(char16_t unit);

    Kind m_kind = Kind::CodePage;
    CodePage m_codePage;
    std::u16string m_decoded;
    size_t m_nextUnit = 0;
};

}  // namespace kest::tracklane
