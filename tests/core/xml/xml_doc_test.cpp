/*
 * Drives an XML reader and writer that keeps a place in the document: a current element and,
 * within it, the child found last. Searches move that child forward, EnterElement makes it the
 * current element and LeaveElement goes back. Other cases cover decoding of text, refusal of
 * malformed input with an error text and nothing to find, and the exact layout of a document that
 * is built.
 */
#include "core/xml/xml_doc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kest {
namespace {

TEST(XmlDoc, SearchesGoForwardAndLevelsAreRestored) {
    CXmlDoc xml;
    // A byte order mark, a declaration, a document type with its own subset and a comment may come
    // before the root, and a line end after it.
    ASSERT_TRUE(
        xml.Parse("\xEF\xBB\xBF<?xml version='1.0'?><!DOCTYPE r [<!ENTITY a 'b'>]><!-- c -->"
                  "<r v='1'><a>1</a><b id = \"x&quot;\"><c>2</c></b><a>3</a></r>\r\n"));
    ASSERT_TRUE(xml.FindChildElement("b"));
    EXPECT_EQ(xml.GetAttribute("v"), "1");
    EXPECT_EQ(xml.GetChildAttribute("id"), "x\"");
    // A search that fails must leave b as the child, because EnterElement below goes into it.
    EXPECT_FALSE(xml.FindChildElement("missing"));

    ASSERT_TRUE(xml.EnterElement());
    ASSERT_TRUE(xml.FindChildElement("c"));
    EXPECT_EQ(xml.GetChildText(), "2");
    ASSERT_TRUE(xml.LeaveElement());
    // Only one level was entered, so there is none left to leave.
    EXPECT_FALSE(xml.LeaveElement());

    // Leaving b makes it the child again, and the search goes on behind it: it finds the second a,
    // and the first only after the rewind.
    ASSERT_TRUE(xml.FindChildElement("a"));
    EXPECT_EQ(xml.GetChildText(), "3");
    xml.RewindChildren();
    ASSERT_TRUE(xml.FindChildElement("a"));
    EXPECT_EQ(xml.GetChildText(), "1");
}

TEST(XmlDoc, ChildText) {
    // References are decoded once, so &amp;lt; gives &lt; and not a bare bracket. Blank text is
    // kept when it is all there is, but line ends around a CDATA section are dropped, and an
    // element with a child element has no text.
    const std::pair<std::string, const char*> cases[] = {
        {"\t", "\t"},
        {" a &lt;&amp;lt;&#65;&#9; > b ", " a <&lt;A\t > b "},
        // Character references used to stay as written, so "O&#39;Neil" reached the user.
        {"O&#39;Neil &#xE9;&#233;&#x1F600;", "O'Neil \xC3\xA9\xC3\xA9\xF0\x9F\x98\x80"},
        {"\r\n<![CDATA[<&amp;]]]>\r\n", "<&amp;]"},
        {"a<!-- <x> -->b", "ab"},
        {"text<inner/>", ""},
    };
    for (const auto& [content, expected] : cases) {
        CXmlDoc xml;
        // The name 3d begins with a digit, which XML itself does not allow but this parser takes.
        ASSERT_TRUE(xml.Parse("<r><3d>" + content + "</3d></r>")) << xml.GetErrorText();
        ASSERT_TRUE(xml.FindChildElement("3d"));
        EXPECT_EQ(xml.GetChildText(), expected);
    }
}

TEST(XmlDoc, RefusesWhatIsNotWellFormed) {
    std::string deep;
    // A parser that called itself for each level could run out of stack here before it found the
    // end tags missing.
    for (int i = 0; i < 100'000; ++i) deep += "<a>";
    // Each was once taken, although a reply or a receiver's file that breaks one of these rules is
    // damaged or not XML at all.
    const std::string accepted[] = {
        "<a b='1' b='2'/>",
        "<a b='<'/>",
        "<a>&</a>",
        "<a>x & y</a>",
        "<a b='&'/>",
        "<a>&unknown;</a>",
        "<a>&#1;</a>",
        "<a>&#xFFFE;</a>",
        "<a>&#; &#x; &#0; &#xD800; &#x110000; &#65 &#6x5;</a>",
        "<a>&#x110000;</a>",
        "<a b='1'c='2'/>",
        "<a>]]></a>",
        "<a><!-- x -- y --></a>",
        "<a><!-- x ---></a>",
        "<a&b/>",
        "<a><-b/></a>",
        "<a/><?xml version='1.0'?>",
        " <?xml version='1.0'?><a/>",
        "<a/><!DOCTYPE a>",
        "<!DOCTYPE a><!DOCTYPE a><a/>",
        "<?xml version='1.0'?><?xml version='1.0'?><a/>",
        "<? x?><a/>",
    };
    std::vector<std::string> texts = {
        "",          "text",         "<a>",   "<a></b>",          "<a/><a/>",
        "<a b></a>", "<a b='1></a>", "<></>", "<a><![CDATA[</a>", deep};
    texts.insert(texts.end(), std::begin(accepted), std::end(accepted));
    for (const std::string& text : texts) {
        CXmlDoc xml;
        // Only the start of the text is shown on failure, as the deep one has 300,000 characters.
        EXPECT_FALSE(xml.Parse(text)) << text.substr(0, 20);
        EXPECT_NE(xml.GetErrorText(), "");
        // Nothing read before the error may remain: "<a/><a/>" begins with a complete element, yet
        // no a is found.
        EXPECT_FALSE(xml.FindElement("a"));
    }
}

TEST(XmlDoc, TakesWellFormedMarkupOfEveryKind) {
    using namespace std::string_view_literals;
    // The literals carry their length, so the zero that ends the last text really reaches the
    // parser.
    for (const std::string_view text : {
             "<?xml-stylesheet href='s.css'?><a/>"sv,
             "<a><?x-y?><!-- - a-b - --></a>"sv,
             "<a\r\n  b = '1'\tc=\"&lt;&#x10FFFF;\"/>"sv,
             "<g:a xmlns:g='urn:g'><g:b.c-d_2/></g:a>"sv,
             "<\xC3\xA9t\xC3\xA9>]] ]&gt;</\xC3\xA9t\xC3\xA9 >"sv,
             "<3d><5-b/></3d>\0"sv,
         }) {
        CXmlDoc xml;
        EXPECT_TRUE(xml.Parse(text)) << text << ": " << xml.GetErrorText();
    }
}

TEST(XmlDoc, BuildsOneElementALine) {
    CXmlDoc xml;
    // A child needs a parent, and there is no root yet; the second root below is refused too.
    EXPECT_FALSE(xml.AddChildElement("orphan"));
    xml.AddElement("r");
    EXPECT_FALSE(xml.AddElement("second"));
    xml.SetAttribute("v", "old");
    // Setting an attribute again replaces its value. Quotes are escaped in an attribute but stay
    // as they are in the text of an element.
    xml.SetAttribute("v", "<'\">");
    xml.EnterElement();
    xml.AddElement("a", "'&'");
    xml.AddElement("b");
    // The element c goes into b without b being entered, so b remains the child of r.
    xml.AddChildElement("c");
    xml.SetChildAttribute("n", "1");
    // The text closes r even though it was entered and never left.
    EXPECT_EQ(xml.GetDocumentText(),
              "<r v=\"&lt;&apos;&quot;&gt;\">\r\n<a>'&amp;'</a>\r\n"
              "<b>\r\n<c n=\"1\"/>\r\n</b>\r\n</r>\r\n");
}

}  // namespace
}  // namespace kest
