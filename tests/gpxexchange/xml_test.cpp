/*
 * Compares what the XML reader, the text file stream and the XML writer make of given bytes or
 * text. Recorder writes the reader's events in a short notation: a bracket opens an element with
 * its namespace and attributes and another closes it, a colon stands before text and an
 * exclamation mark before a comment. Parsed puts the bytes in a file, parses it and returns this
 * notation, or the first error if the parse fails, so a table needs one expected string per
 * document. The last two tests go the other way and compare the bytes written.
 */
#include <gmock/gmock.h>

#include "gpxexchange/xml/text_file_stream.h"
#include "gpxexchange/xml/xml_reader.h"
#include "gpxexchange/xml/xml_writer.h"
#include "support/temp_folder.h"

namespace kest::tracklane {
namespace {

/// Refuses the start of an element called "no".
struct Recorder : hlvBCXmlContent, ErrorListener {
    bool StartElement(const char16_t* uri, const char16_t* localName, const char16_t*,
                      const hlvCXmlAttributes* attributes) override {
        // The namespace is null for an element without one, and then the bar is left out too. The
        // attributes may be null as well.
        events.append(u"(").append(uri ? uri + std::u16string(u"|") : u"").append(localName);
        for (size_t i = 0; attributes && i < attributes->GetCount(); ++i)
            events += u" " + attributes->GetAt(i)->localName + u"=" + attributes->GetAt(i)->value;
        return localName != std::u16string_view(u"no");
    }
    bool EndElement(const char16_t*, const char16_t*, const char16_t*) override {
        return Note(u")");
    }
    bool CharactersString(const hlvstring_t& text) override { return Note(u":") && Note(text); }
    bool Comment(const char16_t* text) override { return Note(u"!") && Note(text); }
    bool OnError(const char16_t* text, int32_t code) override {
        // Later errors are mostly consequences of the first, so they do not replace it.
        if (firstError.empty()) firstError = std::to_string(code) + " " + Utf16ToUtf8(text);
        return true;
    }
    // The result is true, since events cannot be empty here: a mark is noted before a text that
    // might be.
    bool Note(const char16_t* text) { return !events.append(text).empty(); }

    std::u16string events;
    std::string firstError;
};

/// The events, or the first error.
std::string Parsed(std::string_view bytes) {
    const test::TempFolder folder;
    hlvCUtf8_FileStm file;
    EXPECT_TRUE(file.OpenA(folder.Write("in.xml", bytes).c_str(), "rb"));
    Recorder recorder;
    hlvCXmlReader reader;
    reader.SetContentHandler(&recorder);
    reader.SetErrorHandler(&recorder);
    return reader.Parse(&file) ? Utf16ToUtf8(recorder.events) : recorder.firstError;
}

// Works unit by unit, so a character outside the 16-bit range stays a surrogate pair and the order
// applies within each half.
std::string Utf16Bytes(std::u16string_view text, Endian order) {
    std::string bytes;
    for (char16_t unit : text) {
        bytes += static_cast<char>(order == Endian::Big ? unit >> 8 : unit);
        bytes += static_cast<char>(order == Endian::Big ? unit : unit >> 8);
    }
    return bytes;
}

TEST(XmlReader, ReportsWhatItReads) {
    // The text of an element is gathered across its children and reported once, at its end: x and
    // z come after c and e. A run of white space shrinks to one blank, but a tab written as a
    // reference stays. The text of a CDATA section joins the text around it. In the last case the
    // refused element has no attributes, and the parse still reaches its end.
    const std::pair<const char*, const char*> cases[] = {
        {"<?xml version='1.0'?><!-- a-b --><p>x<c>y</c>\t\r\n z<e/></p>\n",
         "! a-b (p(c:y)(e):x z)"},
        {"<g:a xmlns:g='u' k='1' b = \"B\" k='&lt;2'></g:a >", "(u|a b=B k=<2)"},
        {"<a>&#65;&#065;&#x41;&#9;&amp;</a>", "(a:AAA\t&)"},
        {"<a>1<![CDATA[<x]]>2</a>", "(a:1<x2)"},
        {"<a><no/></a>", "(a(no))"},
    };
    for (const auto& [text, events] : cases) EXPECT_EQ(Parsed(text), events);
}

// A real handheld's export has a TAB between the attributes of its root, and such a file was
// refused whole.
TEST(XmlReader, TakesEveryWhiteSpaceOfXmlWithinTags) {
    // Attributes arrive sorted by name and not in document order: version is written first and
    // reported last.
    EXPECT_EQ(Parsed("<gpx\tversion='1.1'\tcreator='x'\r\n\tlat\t=\t'1'\n\r>t</gpx\t\r\n>"),
              "(gpx creator=x lat=1 version=1.1:t)");
    EXPECT_EQ(Parsed("<a\tb='1'\n/>"), "(a b=1)");
}

// Each of these valid documents would be refused or changed by a reader that ends a value at a
// quote of either kind, ends a CDATA section's text at its first "]", or keeps only the low 16 bits
// of a character reference.
TEST(XmlReader, KeepsQuotesBracketsAndCharactersThatValidDocumentsHold) {
    // Of the three brackets before the > of the CDATA section, two belong to its end and one stays
    // text. The two references name the same character, since hexadecimal 1F332 is decimal 127794;
    // it lies beyond 16 bits and takes four bytes in UTF-8.
    const std::pair<const char*, const char*> cases[] = {
        {"<gpx creator=\"Bob's GPS\" v='say \"hi\"'/>", "(gpx creator=Bob's GPS v=say \"hi\")"},
        {"<a><![CDATA[Trail [A] ]x]]y\n]]]></a>", "(a:Trail [A] ]x]]y\n])"},
        {"<a>&#x01F332;&#127794;</a>", "(a:\xF0\x9F\x8C\xB2\xF0\x9F\x8C\xB2)"},
    };
    for (const auto& [text, events] : cases) EXPECT_EQ(Parsed(text), events);
    // So a value must close with the quote that opened it.
    EXPECT_EQ(Parsed("<a b='1\"/>"), "9 Attribute value can't contain character '>' use '&gt;'.");
}

TEST(XmlReader, SaysWhyItRefuses) {
    // The messages are compared whole, with their code in front, so a change of wording shows up
    // here. Lines count from 0: the element no stands on the second line and is reported as
    // LineNumber:1. Position is the number of characters read on that line, and the ten of <no
    // b='1'/ are then quoted.
    const std::pair<const char*, const char*> cases[] = {
        {"<!DOCTYPE a><a/>", "9 Bad character in comment."},
        {"<a b=1/>", "4 Quote requared."},
        {"<a b c='1'/>", "4 Attribute name can't contain space."},
        {"<a xml:lang='en'/>", "10 Unknown namespace. Prefix:'xml' Attribute Name:'xml:lang'."},
        {"<x:a/>", "10 Unknown namespace. Prefix:'x', NodeName:'x:a'"},
        {"<a/><!-- -->", "9 Bad character '!' in xml (psInitial).\n"},
        {"<a/><b/>", "9 Bad character 'b' in xml (psInitial).\n"},
        {"<a/>b/>", "9 Bad character 'b' in xml (psInitial).\n"},
        {"<a>&nbsp;</a>", "9 Unknown special character 'nbsp"},
        {"<a><b></a></b>", "6 Internal parser error: popElement(a), on top Element(b)..."},
        {"<?xml", "8 Internal parser error: can't popState('0'), currentState('5')."},
        {"<?xml?>", "4 The document has no root element."},
        {"<a>\n<no b='1'/></a>", "4 LineNumber:1 Position:10 Line:'<no b='1'/'."},
    };
    for (const auto& [text, error] : cases) EXPECT_EQ(Parsed(text), error);
}

TEST(XmlReader, FollowsTheMarkAndThenTheDeclaration) {
    // The blanks lie outside the root element, where they give no event.
    const auto declared = [](const std::string& name, const std::string& text) {
        return "<?xml version='1.0' encoding='" + name + "'?>" + std::string(80, ' ') + "<a>" +
               text + "</a>";
    };
    const std::u16string wide = u"\uFEFF" + Utf8ToUtf16(declared("UTF-16", "é€"));
    EXPECT_EQ(Parsed("\xEF\xBB\xBF<a>é\xF0\x9F\x8C\xB2</a>"), "(a:é\xF0\x9F\x8C\xB2)");
    // With neither mark nor declaration the bytes are read as windows-1252, in which 0x80 is the
    // euro sign. A declared ISO-8859-1 gives the same result, although that standard has a control
    // character there.
    EXPECT_EQ(Parsed("<a>\xE9\x80</a>"), "(a:é€)");
    EXPECT_EQ(Parsed(declared("utf-8", "é€")), "(a:é€)");
    EXPECT_EQ(Parsed(declared("ISO-8859-1", "\xE9\x80")), "(a:é€)");
    EXPECT_EQ(Parsed(declared("windows-1251", "\xE9")), "(a:й)");
    EXPECT_EQ(Parsed(declared("x-iscii-de", "\xE9")), "(a:é)");
    // Both texts declare UTF-16, so the mark alone tells the two byte orders apart.
    EXPECT_EQ(Parsed(Utf16Bytes(wide, Endian::Little)), "(a:é€)");
    EXPECT_EQ(Parsed(Utf16Bytes(wide, Endian::Big)), "(a:é€)");
}

TEST(TextFile, WritesItsMarkAndEncoding) {
    const test::TempFolder folder;
    // The mark is not part of the text written below; the stream adds it for the Unicode
    // encodings. An unknown name falls back to a single-byte encoding without a mark, where the
    // Cyrillic letter has no place and becomes a blank.
    const std::pair<const char16_t*, std::string> cases[] = {
        {u"UTF-8", "\xEF\xBB\xBFé€й"},
        {u"UTF-16", Utf16Bytes(u"\uFEFFé€й", Endian::Little)},
        {u"unicodeFFFE", Utf16Bytes(u"\uFEFFé€й", Endian::Big)},
        {u"unknown", "\xE9\x80 "},
    };
    for (const auto& [encoding, bytes] : cases) {
        hlvCUtf8_FileStm file;
        // Set before the file is opened, so that it holds from the first byte on.
        file.SetEncoding(encoding);
        ASSERT_TRUE(file.OpenA((folder / "out").c_str(), "wb"));
        file.WriteText(u"é€й");
        EXPECT_TRUE(file.Close());
        EXPECT_EQ(test::ReadText(folder / "out"), bytes);
    }
}

TEST(XmlWriter, IndentsEscapesDeclaresAndClosesWhatIsLeftOpen) {
    const test::TempFolder folder;
    hlvCUtf8_FileStm file;
    ASSERT_TRUE(file.OpenA((folder / "out").c_str(), "wb"));
    hlvCXmlWriter writer;
    writer.SetStream(&file);
    hlvBCXmlContent& out = *writer.GetContent();
    // Before StartDocument the writer takes no element.
    EXPECT_FALSE(out.StartElement(u"u", u"a", u"a", nullptr));

    hlvCXmlAttributes attributes;
    attributes.Add(u"v", u"k", u"p:k", u"'\"");
    out.StartDocument();
    out.StartElement(u"u", u"a", u"a", nullptr);
    out.StartElement(u"u", u"b", u"b", &attributes);
    out.StartElement(u"v", u"c", u"p:c", nullptr);
    // Characters outside ASCII are written as references, and so is the tab. The surrogate pair
    // becomes one reference to 1F332, while the half without a partner gets a reference of its
    // own.
    out.Characters(u"<é\t\U0001F332\xD800");
    // Element c is still open and is closed first; EndDocument then closes a in the same way. The
    // prefix p was declared on b for its attribute, so c can use it without declaring it again.
    out.EndElement(u"u", u"b", u"b");
    out.EndDocument();
    file.Close();
    EXPECT_EQ(test::ReadText(folder / "out"),
              "<?xml version='1.0' encoding='windows-1252'?>\r\n<a xmlns=\"u\">\r\n"
              "\t<b p:k=\"&apos;&quot;\" xmlns:p=\"v\">\r\n"
              "\t\t<p:c>&lt;&#x00E9;&#x0009;&#x01F332;&#xD800;</p:c>\t</b>\r\n</a>");
}

}  // namespace
}  // namespace kest::tracklane
