#include "core/xml/xml_doc.h"

#include <gtest/gtest.h>

namespace kest {
namespace {

TEST(XmlDoc, SearchesGoForwardAndLevelsAreRestored) {
    CXmlDoc xml;
    ASSERT_TRUE(
        xml.Parse("\xEF\xBB\xBF<?xml version='1.0'?><!DOCTYPE r [<!ENTITY a 'b'>]><!-- c -->"
                  "<r v='1'><a>1</a><b id = \"x&quot;\"><c>2</c></b><a>3</a></r>\r\n"));
    ASSERT_TRUE(xml.FindChildElement("b"));
    EXPECT_EQ(xml.GetAttribute("v"), "1");
    EXPECT_EQ(xml.GetChildAttribute("id"), "x\"");
    EXPECT_FALSE(xml.FindChildElement("missing"));

    ASSERT_TRUE(xml.EnterElement());
    ASSERT_TRUE(xml.FindChildElement("c"));
    EXPECT_EQ(xml.GetChildText(), "2");
    ASSERT_TRUE(xml.LeaveElement());
    EXPECT_FALSE(xml.LeaveElement());

    ASSERT_TRUE(xml.FindChildElement("a"));
    EXPECT_EQ(xml.GetChildText(), "3");
    xml.RewindChildren();
    ASSERT_TRUE(xml.FindChildElement("a"));
    EXPECT_EQ(xml.GetChildText(), "1");
}

TEST(XmlDoc, ChildText) {
    const std::pair<std::string, const char*> cases[] = {
        {"\t", "\t"},
        {" a &lt;&amp;lt;&#65; & b ", " a <&lt;A & b "},
        // Character references used to stay as written, so "O&#39;Neil" reached the user.
        {"O&#39;Neil &#xE9;&#233;&#x1F600;", "O'Neil \xC3\xA9\xC3\xA9\xF0\x9F\x98\x80"},
        {"&#; &#x; &#0; &#xD800; &#x110000; &#65 &#6x5;",
         "&#; &#x; &#0; &#xD800; &#x110000; &#65 &#6x5;"},
        {"\r\n<![CDATA[<&amp;]]]>\r\n", "<&amp;]"},
        {"a<!-- <x> -->b", "ab"},
        {"text<inner/>", ""},
    };
    for (const auto& [content, expected] : cases) {
        CXmlDoc xml;
        ASSERT_TRUE(xml.Parse("<r><3d>" + content + "</3d></r>")) << xml.GetErrorText();
        ASSERT_TRUE(xml.FindChildElement("3d"));
        EXPECT_EQ(xml.GetChildText(), expected);
    }
}

TEST(XmlDoc, RefusesWhatIsNotWellFormed) {
    std::string deep;
    for (int i = 0; i < 100'000; ++i) deep += "<a>";
    for (const std::string& text :
         std::initializer_list<std::string>{"", "text", "<a>", "<a></b>", "<a/><a/>", "<a b></a>",
                                            "<a b='1></a>", "<></>", "<a><![CDATA[</a>", deep}) {
        CXmlDoc xml;
        EXPECT_FALSE(xml.Parse(text)) << text.substr(0, 20);
        EXPECT_NE(xml.GetErrorText(), "");
        EXPECT_FALSE(xml.FindElement("a"));
    }
}

TEST(XmlDoc, BuildsOneElementALine) {
    CXmlDoc xml;
    EXPECT_FALSE(xml.AddChildElement("orphan"));
    xml.AddElement("r");
    EXPECT_FALSE(xml.AddElement("second"));
    xml.SetAttribute("v", "old");
    xml.SetAttribute("v", "<'\">");
    xml.EnterElement();
    xml.AddElement("a", "'&'");
    xml.AddElement("b");
    xml.AddChildElement("c");
    xml.SetChildAttribute("n", "1");
    EXPECT_EQ(xml.GetDocumentText(),
              "<r v=\"&lt;&apos;&quot;&gt;\">\r\n<a>'&amp;'</a>\r\n"
              "<b>\r\n<c n=\"1\"/>\r\n</b>\r\n</r>\r\n");
}

}  // namespace
}  // namespace kest
