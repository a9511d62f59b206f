/*
 * Exercises a string class whose copies share one character buffer until one of them changes.
 * Sharing is judged by the address of the buffer, growth by the allocated length, and text with
 * zeros inside by its counted view, because a C string comparison would stop at the first zero.
 * Further cases hand a string a piece of itself, or arguments beyond its ends.
 */
#include "core/x_string.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/string_table.h"

namespace kest {
namespace {

// Compares the addresses, not the characters: equal texts in separate buffers give false.
bool Share(const XString& a, const XString& b) { return a.GetString() == b.GetString(); }

TEST(XString, CopiesShareUntilOneChanges) {
    // The blank at each end gives TrimLeft and TrimRight something to remove; without it their
    // copies would stay equal to the text.
    const XString text = " abc ";
    const std::function<void(XString&)> changes[] = {
        [](XString& s) { s.SetAt(0, 'x'); },
        [](XString& s) { s += 'x'; },
        [](XString& s) { s.MakeUpper(); },
        [](XString& s) { s.MakeReverse(); },
        [](XString& s) { s.Replace('a', 'x'); },
        [](XString& s) { s.Replace("ab", "x"); },
        [](XString& s) { s.Remove('a'); },
        [](XString& s) { s.Insert(1, "x"); },
        [](XString& s) { s.Delete(1); },
        [](XString& s) { s.TrimLeft(); },
        [](XString& s) { s.TrimRight(); },
        [](XString& s) { s.ReleaseBuffer(1); },
        [](XString& s) { s.GetBuffer(0)[0] = 'x'; },
        [](XString& s) { s = "x"; },
        [](XString& s) { s.Empty(); },
    };
    for (const auto& change : changes) {
        XString copy = text;
        // Without this check the test would prove little, since a copy that had its own buffer
        // from the start could not harm the text anyway.
        ASSERT_TRUE(Share(copy, text));
        change(copy);
        EXPECT_STRNE(copy, " abc ");
        EXPECT_STREQ(text, " abc ");
    }
}

TEST(XString, TheEmptyBufferIsSharedButNeverWritten) {
    EXPECT_TRUE(Share(XString(static_cast<const char*>(nullptr)), XGetEmptyString()));
    // An address of 1 cannot be read, so the constructor has to recognise it by its value and give
    // the empty string.
    EXPECT_TRUE(Share(XString(reinterpret_cast<const char*>(1)), XGetEmptyString()));
    EXPECT_EQ(XString(XGetEmptyString()).GetAllocLength(), 1);

    XString text;
    // These calls find nothing to change in an empty string, and none of them may store so much as
    // a terminator in the buffer that empty strings share.
    text.ReleaseBuffer();
    text.TrimRight();
    text.Remove('a');
    text.UnlockBuffer();
    text = u"";
    // LockBuffer has to hand out a buffer of the string's own, because its caller may write to it.
    text.LockBuffer()[0] = '\0';
    EXPECT_FALSE(Share(text, XGetEmptyString()));
}

TEST(XString, ALockedBufferStaysWithItsString) {
    XString locked("ab\0cd", 5);
    const char* buffer = locked.LockBuffer();
    XString assigned;
    assigned = locked;
    // Copying a locked string reads it up to the first zero, so "ab" remains of the five
    // characters, while the assignment above takes all five.
    EXPECT_EQ(XString(locked).GetLength(), 2);
    EXPECT_EQ(assigned.GetLength(), 5);

    // Both changes have to happen inside the locked buffer, as the pointer taken before must still
    // be the string's.
    locked = XString("xy");
    locked.Empty();
    EXPECT_EQ(locked.GetString(), buffer);
    locked.UnlockBuffer();
    EXPECT_TRUE(Share(XString(locked), locked));
}

TEST(XString, BuffersGrowToExactlyTheSizeAskedFor) {
    XString text = "abc";
    char* buffer = text.GetBuffer(10);
    EXPECT_STREQ(text, "abc");
    EXPECT_EQ(text.GetAllocLength(), 10);
    std::strcpy(buffer, "abcdef");
    // Without an argument the length is found from the terminator that strcpy wrote; with 2 the
    // text is cut to "ab".
    text.ReleaseBuffer();
    EXPECT_EQ(text.GetLength(), 6);
    text.ReleaseBuffer(2);
    text.FreeExtra();
    EXPECT_EQ(text.GetAllocLength(), 2);
    EXPECT_EQ((text + "cd").GetAllocLength(), 4);
    // Adding a zero character adds nothing.
    EXPECT_EQ((text + '\0').View(), "ab");
}

TEST(XString, ExtractionAndSearchClampTheirArguments) {
    const XString text = "abcdef";
    // The start is raised to 0 and the count of 2 kept. In the next line start plus count would
    // overflow an int, so the count has to be cut to the two characters left.
    EXPECT_STREQ(text.Mid(-3, 2), "ab");
    EXPECT_STREQ(text.Mid(4, INT_MAX), "ef");
    EXPECT_STREQ(text.Mid(9), "");
    EXPECT_STREQ(text.Left(-1), "");
    EXPECT_STREQ(text.Right(2), "ef");
    EXPECT_TRUE(Share(text.Right(99), text));
    EXPECT_STREQ(text.SpanIncluding("ba"), "ab");
    EXPECT_STREQ(text.SpanExcluding("fd"), "abc");
    EXPECT_EQ(text.Find('f', 6), -1);
    // An empty text is found at the very end, position 6, but not beyond it.
    EXPECT_EQ(text.Find("", 6), 6);
    EXPECT_EQ(text.Find("", 7), -1);
    // The earliest match in the text counts, c at 2, not the order of the characters asked for.
    EXPECT_EQ(text.FindOneOf("ec"), 2);
}

TEST(XString, EditsInPlace) {
    XString text("aXa\0a", 5);
    // Replace goes on past the zero: three matches, each one character longer, turn 5 characters
    // into 8.
    EXPECT_EQ(text.Replace("a", "bb"), 3);
    EXPECT_EQ(text.View(), std::string_view("bbXbb\0bb", 8));
    EXPECT_EQ(text.Replace("", "x"), 0);

    text = "abcdef";
    // Delete returns the length before the cut, so 6 and then 4, whereas Insert returns the new
    // length.
    EXPECT_EQ(text.Delete(1, 2), 6);
    EXPECT_EQ(text.Delete(2, 99), 4);
    EXPECT_EQ(text.Insert(99, "xy"), 4);
    // The inserted text is the string itself, "adxy", which must be read before its tail moves:
    // "a" + "adxy" + "dxy".
    EXPECT_EQ(text.Insert(1, text), 8);
    EXPECT_EQ(text.View(), "aadxydxy");
    // The source points into the buffer that is being overwritten; from index 5 of "aadxydxy" it
    // reads "dxy".
    text = text.GetString() + 5;
    text += text;
    EXPECT_EQ(text.View(), "dxydxy");

    // Trimming takes blanks, tabs and line ends but stops at \xA0, and an empty set of characters
    // trims nothing.
    text = "\t a b\xA0 \r\n";
    text.TrimLeft();
    text.TrimRight();
    text.TrimLeft("");
    EXPECT_EQ(text.View(), "a b\xA0");
}

TEST(XString, WideTextBecomesWindows1252) {
    // The euro sign becomes the byte 80 and the degree sign B0; a character that the code page
    // lacks becomes a question mark.
    EXPECT_STREQ(XString(u"5\u20AC \u00B0\u4E2D"), "5\x80 \xB0?");
    // Two wide characters get room for four bytes.
    EXPECT_EQ(XString(u"abc", 2).GetAllocLength(), 4);
}

TEST(XString, FormatKeepsItsArgumentsInStep) {
    XString text = "self";
    int untouched = 7;
    // Each directive has to take exactly its own arguments, or those after it shift: the star
    // takes the 4 as width, and %n takes its pointer without writing through it. The last argument
    // is the string's own buffer, so the result must be complete before the old text goes.
    text.Format("%I64d|%*d|%-5.2s|%S|%hS|%C|%s|%n%.1E|%%|%s", int64_t{1} << 40, 4, 7, "abc",
                u"\u20AC", "n", u'\u00B0', nullptr, &untouched, 1500.0, text.GetString());
    EXPECT_STREQ(text, "1099511627776|   7|ab   |\x80|n|\xB0|(null)|1.5E+03|%|self");
    EXPECT_EQ(untouched, 7);
    text.Format("%.300f%", 1e300);
    // 301 digits, the point and 300 decimals make 602; the lone percent sign at the end adds
    // nothing.
    EXPECT_EQ(text.GetLength(), 602);
}

TEST(XString, FieldsAndMarkers) {
    XString text;
    // The empty field between the two commas counts, so c has index 3 and index 4 is past the end.
    for (const auto& [index, field] : {std::pair{0, "a"}, {2, ""}, {3, "c"}}) {
        EXPECT_TRUE(XExtractSubString(text, "a,b,,c", index, ','));
        EXPECT_STREQ(text, field);
    }
    EXPECT_FALSE(XExtractSubString(text, "a,b,,c", 4, ','));
    EXPECT_TRUE(text.IsEmpty());

    const char* texts[10] = {"x", nullptr};
    texts[9] = "ten";
    // %A stands for the tenth text. A null text gives nothing, %B and %0 name no text and give a
    // question mark, and a lower-case letter or a final percent sign stays as written.
    XFormatStrings(text, "%1[%2] %A %B %0 %a 5%", texts);
    EXPECT_STREQ(text, "x[] ten ? ? %a 5%");
    // When the numbered text cannot be loaded, XFormatString1 leaves its target alone, while
    // LoadString empties it.
    XFormatString1(text, 1, "ignored");
    EXPECT_STREQ(text, "x[] ten ? ? %a 5%");
    EXPECT_FALSE(text.LoadString(1));
    EXPECT_TRUE(text.IsEmpty());
}

}  // namespace
}  // namespace kest
