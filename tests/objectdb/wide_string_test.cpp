/*
 * Pins the edge behaviour of hlvstring_t: holding no text against holding an empty one, copying
 * from its own buffer, search positions, trimming, case folding, eight-bit conversion and the
 * stream form. The tests share no state. Positions count from zero, and -1 is the answer when a
 * search finds nothing.
 */
#include <gtest/gtest.h>

#include "objectdb/base/convert_helper.h"
#include "objectdb/printers.h"
#include "objectdb/values/variant_alloc.h"
#include "support/objectdb/memory_stream.h"

namespace kest::orbisdb {
namespace {

using test::MemoryStream;

TEST(WideString, NoTextDiffersFromAnEmptyText) {
    hlvstring_t none;
    const hlvstring_t empty(u"");
    // Appending empty text must not turn no text into empty text; the two stay unequal, and no
    // text sorts first.
    none += u"";
    EXPECT_EQ(none.c_str(), nullptr);
    EXPECT_NE(none, empty);
    EXPECT_FALSE(none.compare_nocase(u""));
    EXPECT_TRUE(hlvstring_t::less()(none, empty));
    EXPECT_TRUE(hlvstring_t::greater()(empty, none));
    EXPECT_EQ(hlvstring_t(u"abc").substr(3), none);
    EXPECT_EQ(hlvstring_t(u"abc").substr(-1), none);
    EXPECT_EQ(hlvstring_t(u"abc").substr(0, 0), empty);
    EXPECT_EQ(none.trim_right(nullptr), empty);
}

TEST(WideString, TakesTextFromItsOwnBuffer) {
    hlvstring_t text(u"abcdefgh");
    text += text;
    // Sixteen characters are held by now, so offset 14 leaves only "gh" and the count of 10 stops
    // at the end of the text.
    text.append(text.c_str() + 14, 10);
    EXPECT_EQ(text, u"abcdefghabcdefghgh");
    text.assign(text.c_str() + 13);
    EXPECT_EQ(text, u"fghgh");
}

TEST(WideString, Searches) {
    const hlvstring_t text(u"abab");
    EXPECT_EQ(text.find(u"ab", 1), 2);
    EXPECT_EQ(text.find(u"", 0), -1);
    EXPECT_EQ(text.find(u"a", -1), -1);
    EXPECT_EQ(text.find(nullptr, 9), 9);
    EXPECT_EQ(text.find_first_of(u'b', 4), -1);
    EXPECT_EQ(text.find_first_not_of(u'a', 2), 3);
    // A start of -1 means the end of the text here, although find refuses it.
    EXPECT_EQ(text.find_last_of(u'b', -1), 3);
    EXPECT_EQ(text.find_last_of(u'b', 2), 1);
    EXPECT_EQ(text.find_last_not_of(u'b', 4), -1);
}

TEST(WideString, TrimsAndFoldsAsciiOnly) {
    EXPECT_EQ(hlvstring_t(u" \tab \t").trim(u" \t"), u"ab");
    EXPECT_EQ(hlvstring_t(u"  ").trim(u" "), u"");
    EXPECT_EQ(hlvstring_t(u"äb").to_upper(), u"äB");
    EXPECT_TRUE(hlvstring_t(u"ABC").compare_nocase(u"abc"));
    EXPECT_FALSE(hlvstring_t(u"ä").compare_nocase(u"Ä"));
}

TEST(WideString, EightBitTextIsWindows1252) {
    hlvstring_t text;
    text = "\x80 5";
    EXPECT_EQ(text, u"€ 5");
    char narrow[6] = "xxxxx";
    (text + u"Ж").to_char_array(narrow);
    EXPECT_STREQ(narrow, "\x80 5?");

    hlvCConvertHelper helper;
    EXPECT_STREQ(helper.ToAnsi(helper.ToUnicode("\xE4")), "\xE4");
    char16_t* owned = CVariantConv::to_unicode("\xE4");
    EXPECT_EQ(hlvstring_t(owned), u"ä");
    hlvCVariantAlloc::deallocate(owned);
}

TEST(WideString, StreamForm) {
    MemoryStream saved;
    ASSERT_TRUE(hlvstring_t(u"ab").save(&saved) && hlvstring_t(u"").save(&saved));
    EXPECT_EQ(ToHex(saved.Data()),
              "020000000261006200"
              "0000000002");

    // Four bytes of little-endian count come first, then 1 for eight-bit or 2 for UTF-16 text. A
    // form of 3, a count beyond the data and a negative count are refused and leave the target
    // alone; a saved empty text comes back as no text.
    const std::pair<const char*, const char16_t*> cases[] = {
        {"020000000261006200", u"ab"}, {"02000000016180", u"a€"},
        {"0000000002", nullptr},       {"0100000003616263", u"unread"},
        {"02000000026100", u"unread"}, {"FFFFFFFF026100", u"unread"},
        {"FFFFFF7F026100", u"unread"},
    };
    for (const auto& [hex, expected] : cases) {
        MemoryStream stream(*FromHex(hex));
        hlvstring_t text(u"unread");
        const bool loaded = text.load(&stream);
        EXPECT_EQ(text, expected) << hex;
        EXPECT_EQ(loaded, text != u"unread") << hex;
    }
}

}  // namespace
}  // namespace kest::orbisdb
