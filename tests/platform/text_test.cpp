/*
 * Checks the conversions between Windows-1252, UTF-8, UTF-16 and host names, then comparison,
 * wildcards, and the reading and writing of numbers. The tests share no state and can run in any
 * order. Ordinary input stands beside malformed input and values at a limit, and iconv serves as
 * an independent judge of the Windows-1252 table.
 */
#include <gmock/gmock.h>
#include <iconv.h>

#include "platform/base/ascii.h"
#include "platform/base/number_text.h"
#include "platform/base/text_encoding.h"

namespace kest {
namespace {

TEST(Text, Windows1252AgreesWithIconvAndRoundTripsEveryByte) {
    // Naming the byte order keeps iconv from writing a byte order mark, which would take the two
    // bytes meant for the character.
    const iconv_t judge = iconv_open("UTF-16LE", "CP1252");
    ASSERT_NE(judge, reinterpret_cast<iconv_t>(-1));
    for (int code = 0; code < 256; ++code) {
        char byte = static_cast<char>(code);
        auto expected = static_cast<char16_t>(code);  // stays for the unassigned bytes
        char* in = &byte;
        char* out = reinterpret_cast<char*>(&expected);
        size_t inSize = 1;
        size_t outSize = sizeof expected;
        // The result is not checked: for an unassigned byte such as 81 iconv fails and writes
        // nothing, and expected keeps the byte's own code.
        iconv(judge, &in, &inSize, &out, &outSize);
        EXPECT_EQ(Cp1252ToUnicode(byte), expected) << code;
        EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8({&byte, 1})), std::string(1, byte)) << code;
    }
    iconv_close(judge);
    // The map sign takes two UTF-16 units but gives one question mark. U+0080 is a control
    // character, not the euro sign that byte 80 stands for, so it has no byte either.
    EXPECT_EQ(Utf16ToCp1252(u"\u0416\U0001F5FA\x0080"), "???");
}

TEST(Text, Utf8CoversAllLengthsAndReplacesWhatIsMalformed) {
    EXPECT_EQ(Utf8ToUtf16("aé€🗺"), u"aé€🗺");
    EXPECT_EQ(Utf16ToUtf8(u"aé€🗺"), "aé€🗺");
    EXPECT_EQ(Utf16ToUtf8(u"\xD800z"), "\uFFFDz");
    // The sequence is cut short after its first byte: that gives one replacement character, and
    // the z is not swallowed.
    EXPECT_EQ(Utf8ToUtf16("\xE2z"), u"\uFFFDz");
    // In order: a stray continuation byte, an overlong slash, a cut sequence, an encoded
    // surrogate, a value above U+10FFFF and a Latin-1 name. None is valid UTF-8, but a host name
    // may hold such bytes, so they must survive both ways.
    for (const char* bad :
         {"\x80", "\xC0\xAF", "\xE2\x82", "\xED\xA0\x80", "\xF4\x90\x80\x80", "caf\xE9.kso"}) {
        EXPECT_FALSE(IsValidUtf8(bad));
        EXPECT_EQ(Utf16ToHostName(HostNameToUtf16(bad)), bad);
    }
}

TEST(Text, FixedFieldsAreAlwaysTerminatedAndNeverOverrun) {
    // The array is full and has no terminator, so reading has to stop at its end.
    char16_t field[4] = {u'w', u'x', u'y', u'z'};
    EXPECT_EQ(FieldText(field), u"wxyz");
    // Three characters fit, because the fourth place is kept for the terminator.
    SetFieldText(field, u"abcdef");
    EXPECT_EQ(FieldText(field), u"abc");
}

TEST(Text, CaseIsFoldedForAsciiOnly) {
    EXPECT_EQ(AsciiUpper("az\xE9"), "AZ\xE9");
    EXPECT_TRUE(EqualsNoCase(u"Root", u"rOOT"));
    EXPECT_FALSE(EqualsNoCase("\xC9", "\xE9"));
    EXPECT_LT(CompareNoCase("a", "B"), 0);
    // Where char is signed, E9 is negative; only a comparison of unsigned values puts it after z.
    EXPECT_LT(CompareNoCase("z", "\xE9"), 0);
    EXPECT_GT(CompareNoCase("ab", "A"), 0);
    EXPECT_THAT(Split("a,,b,", ','), testing::ElementsAre("a", "", "b", ""));
}

TEST(Text, Wildcards) {
    // A pattern ending in .* also takes a name without a dot, as README and map show. In abab.c
    // the star has to stretch over the first ab before the rest fits.
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"a.ksq", "*.KSQ", true},   {"a.ksq.bak", "*.ksq", false}, {"README", "*.*", true},
        {"US_D01", "??_d??", true}, {"US_D1", "??_D??", false},    {"abab.c", "*ab.c", true},
        {"map", "map.*", true},     {"maps", "map.*", false},      {"a", "", false},
    };
    for (const auto& [name, pattern, matches] : cases)
        EXPECT_EQ(MatchesWildcard(name, pattern), matches) << name << ' ' << pattern;
}

TEST(NumberText, StrictParsingTakesTheWholeTextOrNothing) {
    EXPECT_EQ(ParseInt(" +12 "), 12);
    EXPECT_EQ(ParseInt<uint8_t>("ff", 16), 255);
    EXPECT_EQ(ParseDouble("-.5e1"), -5);
    // The last one is one more than the largest 32-bit int: it is refused here, where the lenient
    // reading below would clamp it.
    for (const char* bad : {"", "+", "+-1", "1x", "1 2", "1.0", "2147483648"})
        EXPECT_FALSE(ParseInt(bad)) << bad;
    for (const char* bad : {"", "1,5", "nan", "inf", "1e999"})
        EXPECT_FALSE(ParseDouble(bad)) << bad;
}

TEST(NumberText, LenientParsingStopsAtTheFirstOtherCharacter) {
    size_t used = 0;
    EXPECT_EQ(LeadingInt("  +42abc", &used), 42);
    // Two spaces, the sign and two digits make 5.
    EXPECT_EQ(used, 5u);
    EXPECT_EQ(LeadingDouble(" x", &used), 0);
    // Without a number nothing counts as used, not even the space that was skipped.
    EXPECT_EQ(used, 0u);
    EXPECT_EQ(LeadingDouble("1.5,2"), 1.5);
    EXPECT_EQ(LeadingDouble("nan"), 0);
    EXPECT_EQ(LeadingInt("99999999999"), INT32_MAX);
    EXPECT_EQ(LeadingInt("-99999999999"), INT32_MIN);
}

TEST(NumberText, FormattingHasNoLengthLimit) {
    EXPECT_EQ(FormatFixed(-1.005, 1), "-1.0");
    EXPECT_EQ(FormatShortest(0.1), "0.1");
    // The widths lie on both sides of 256 and far beyond it, so a result cut to a buffer of that
    // size would show.
    for (const int width : {255, 256, 5000})
        EXPECT_EQ(StringPrintf("%*d", width, 7), std::string(width - 1, ' ') + '7');
}

}  // namespace
}  // namespace kest
