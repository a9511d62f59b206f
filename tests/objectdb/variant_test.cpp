/*
 * Checks the Variant value type: copying and ownership, conversion between kinds, comparison,
 * arithmetic, pattern matching and the stream form. The short factories below build one value of a
 * given kind, and most tests run a table of such values and compare the outcome as text made by
 * Describe, which shows both kind and value. In the tables for conversion and arithmetic a null
 * expectation means that the operation must be refused and the value left as it was.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "objectdb/printers.h"
#include "objectdb/values/variant_alloc.h"
#include "support/decimal_comma.h"
#include "support/objectdb/memory_stream.h"

namespace kest::orbisdb {
namespace {

// Goes through a double, which holds all 32-bit integers exactly, signed or unsigned. The
// conversion's result is not checked here, so the number must fit the kind.
Variant Of(stdvt kind, double number) {
    Variant value(number);
    value.ChangeType(kind);
    return value;
}

Variant Long(int32_t number) { return Variant(number); }
Variant Double(double number) { return Variant(number); }
Variant ULong(uint32_t number) { return Of(stdvtULong, number); }
Variant Short(int16_t number) { return Of(stdvtShort, number); }
Variant UShort(uint16_t number) { return Of(stdvtUShort, number); }
Variant Bool(bool truth) { return Of(stdvtBool, truth); }
Variant Text(const char16_t* text) { return Variant(text); }
Variant Time(uint32_t low, uint32_t high) { return Variant(FileTime{low, high}); }

Variant Blob(std::string_view hex) {
    const Bytes bytes = *FromHex(hex);
    Variant value;
    value.SetBlob(bytes.size(), bytes.data());
    return value;
}

Variant Bin16(uint32_t firstWord) {
    Variant value;
    value.SetBin16(Guid::FromWords(firstWord, 2, 3, 4));
    return value;
}

TEST(Variant, AssignmentTakesTheOrdinalButCopyAndClearKeepIt) {
    Variant source(u"text");
    source.SetOrdinal(7);
    Variant target = Blob("0102");
    target.SetOrdinal(3);

    // Copy replaces the block with the text but keeps the target's ordinal 3. The text must be a
    // copy of its own, or changing or freeing one value would affect the other.
    target.Copy(source);
    EXPECT_EQ(target.propId, MakePropId(3, kPropTypeString));
    EXPECT_NE(target.GetString(), source.GetString());
    // The new text lies inside the old one, so the setter has to copy it before it frees what it
    // held.
    target.SetString(target.GetString() + 2);
    EXPECT_EQ(Describe(target), "text xt");
    target.Clear();
    // Clear turns the type back to long and marks the property with kPropDelete, again without
    // touching the ordinal.
    EXPECT_EQ(target.propId, MakePropId(3, kPropTypeLong));
    EXPECT_EQ(target.flags, kPropDelete);
    target = source;
    EXPECT_EQ(target.GetOrdinal(), 7);

    // Property type 99 belongs to no known kind. Copy leaves the target as it was, while
    // assignment takes the value over as it is.
    const Variant foreign(CEPROPVAL{MakePropId(1, 99)});
    target.Copy(foreign);
    EXPECT_EQ(Describe(target), "text text");
    target = foreign;
    EXPECT_EQ(Describe(target), "other");
    // Twice INT32_MAX still fits into 32 unsigned bits, yet it is refused as well.
    EXPECT_EQ(hlvCVariantAlloc::alloc_unit(2, INT32_MAX), nullptr);
    EXPECT_EQ(hlvCVariantAlloc::alloc_unit(4, 0x40000001), nullptr);  // 4 after 32 bits
}

// Setting a number over a text or block used to leak it; the sanitizer run sees any leak here.
TEST(Variant, SettersFreeWhatTheValueHeld) {
    // The kinds take turns so that a number, truth value or time follows a text, a block or a
    // 16-byte value.
    Variant value(u"text");
    value.SetLong(5);
    EXPECT_EQ(value.GetLong(), 5);
    value.SetBlob(3, "abc");
    value.SetDouble(2.5);
    EXPECT_EQ(value.GetDouble(), 2.5);
    value.SetBin16(Guid::FromWords(1, 2, 3, 4));
    value.SetBool(1);
    EXPECT_TRUE(value.GetBool());
    value.SetString(u"more");
    value.SetFileTime({1, 2});
    EXPECT_EQ(value.GetFileTime().high, 2u);
}

// A getter asked for another kind than the value holds used to read the raw union, such as a
// text's address as a number.
TEST(Variant, GettersAnswerNothingForAnotherKind) {
    const Variant text(u"text");
    EXPECT_EQ(text.GetLong(), 0);
    EXPECT_EQ(text.GetULong(), 0u);
    EXPECT_EQ(text.GetDouble(), 0);
    EXPECT_FALSE(text.GetBool());
    EXPECT_TRUE(text.GetBlob().empty());
    EXPECT_EQ(text.GetFileTime().low, 0u);

    const Variant number(-1);
    EXPECT_EQ(number.GetString(), nullptr);
    // The number -1 would fit a short, yet the answer is 0: getters do not convert. ChangeType is
    // there for that.
    EXPECT_EQ(number.GetShort(), 0);
    EXPECT_TRUE(number.GetBlob().empty());
    EXPECT_EQ(ULong(7).GetULong(), 7u);
    EXPECT_EQ(UShort(9).GetUShort(), 9);
    EXPECT_EQ(Short(-9).GetShort(), -9);
    EXPECT_EQ(Blob("0102").GetBlob().size(), 2u);
    EXPECT_TRUE(Bin16(5).GetBin16() == Guid::FromWords(5, 2, 3, 4));
    EXPECT_EQ(Variant().GetLong(), 0);
}

// Text is read as far as it makes a number: "12.9" gives the long 12, and "1E3" gives the long 1
// but the double 1000, because only doubles take an exponent. A lone or doubled minus and an empty
// text give 0, while a plus sign or a small e refuses the whole text. A time is written as its low
// and high words with an underscore between them, and an absent low word counts as 0.
TEST(Variant, Conversions) {
    // Text that is too large stops at the limit of a 32-bit kind, but narrower kinds keep only the
    // low bits: 70000 - 65536 = 4464, 40000 - 65536 = -25536, and 200 - 256 = -56 for a signed
    // byte. A negative text for an unsigned long wraps, so -5 gives 4294967296 - 5 = 4294967291. A
    // double that is not a number, or is far too large, gives 0.
    const struct {
        // Some kinds have no storage of their own and end up as long. A float is one of them:
        // 16777217 needs 25 bits, a float keeps 24, and so the long 16777216 remains.
        Variant value;
        stdvt kind;
        // A text turned into a block keeps its closing zero, so "ab" takes 6 bytes. The other way,
        // an odd last byte is dropped: 610062 gives "a".
        const char* expected;
    } cases[] = {
        {Text(u"12.9"), stdvtLong, "long 12"},
        {Text(u"1E3"), stdvtLong, "long 1"},
        {Text(u"1E3"), stdvtDouble, "double 1000"},
        {Text(u"1E"), stdvtDouble, "double 1"},
        {Text(u".5"), stdvtDouble, "double 0.5"},
        {Text(u"-"), stdvtDouble, "double 0"},
        {Text(u""), stdvtLong, "long 0"},
        {Text(u"--5"), stdvtLong, "long 0"},
        {Text(u"1e3"), stdvtDouble, nullptr},
        {Text(u"+5"), stdvtLong, nullptr},
        {Text(nullptr), stdvtLong, nullptr},
        {Text(nullptr), stdvtString, "no text"},
        {Text(u"99999999999"), stdvtLong, "long 2147483647"},
        {Text(u"99999999999"), stdvtULong, "ulong 4294967295"},
        {Text(u"-5"), stdvtULong, "ulong 4294967291"},
        {Text(u"-99999999999"), stdvtULong, "ulong 4294967295"},
        {Text(u"70000"), stdvtUShort, "ushort 4464"},
        {Text(u"40000"), stdvtShort, "short -25536"},
        {Text(u"300"), stdvtUChar, "long 44"},
        {Text(u"200"), stdvtChar, "long -56"},
        {Text(u"1"), stdvtBool, nullptr},
        {Text(u"1_2"), stdvtFileTime, "time 1/2"},
        {Text(u"_5"), stdvtFileTime, "time 0/5"},
        {Text(u"1_2x"), stdvtFileTime, nullptr},
        {Text(u"12"), stdvtFileTime, nullptr},
        {Text(u"ab"), stdvtBlob, "blob 610062000000"},
        {Double(-3.99), stdvtLong, "long -3"},
        {Double(3.99), stdvtString, "text 3.990000"},
        {Double(0.5), stdvtBool, "bool 1"},
        {Double(NAN), stdvtLong, "long 0"},
        {Double(1e300), stdvtShort, "short 0"},
        {Long(16777217), stdvtFloat, "long 16777216"},
        {Long(-1), stdvtUShort, "ushort 65535"},
        {Short(-1), stdvtULong, "ulong 4294967295"},
        {ULong(4294967295), stdvtLong, "long -1"},
        {ULong(4294967295), stdvtString, "text 4294967295"},
        {Bool(true), stdvtString, "text 1"},
        {Long(1), stdvtOther, nullptr},
        {Time(1, 2), stdvtString, "text 1_2"},
        {Time(1, 2), stdvtFileTime, nullptr},
        {Blob("610062"), stdvtString, "text a"},
        {Bin16(1), stdvtString, nullptr},
        {Variant(), stdvtLong, nullptr},
    };
    // Taken by value, since the conversion changes the value. The ordinal must survive both
    // success and refusal.
    for (auto [value, kind, expected] : cases) {
        const std::string before = Describe(value);
        SCOPED_TRACE(before + " to kind " + std::to_string(kind));
        value.SetOrdinal(5);
        EXPECT_EQ(value.ChangeType(kind), expected != nullptr);
        EXPECT_EQ(Describe(value), expected ? expected : before);
        EXPECT_EQ(value.GetOrdinal(), 5);
    }
}

TEST(Variant, PropertyTypesThatNoKindIsStoredAsAreOfNoKind) {
    for (const uint16_t type :
         {uint16_t{0}, kPropTypeBlob, uint16_t{99}, uint16_t{102}, uint16_t{0xFFFF}}) {
        // Built from a raw CEPROPVAL because the setters do not produce such types. The kind is
        // stdvtOther, but the ordinal can still be read.
        const Variant foreign(CEPROPVAL{MakePropId(4, type)});
        EXPECT_EQ(foreign.GetVarType(), stdvtOther) << "property type " << type;
        EXPECT_EQ(foreign.GetOrdinal(), 4);
    }
}

struct Comparison {
    Variant a;
    Variant b;
    // How a stands to b. Only this direction is checked, and the order of the pair can matter, as
    // when a truth value stands on the right.
    hlvCompareResult expected;
};

void ExpectComparisons(std::initializer_list<Comparison> cases) {
    for (const auto& [a, b, expected] : cases) {
        EXPECT_EQ(a.Compare(b), expected) << Describe(a) << " against " << Describe(b);
    }
}

// A signed and an unsigned long are compared as unsigned, so -1 equals 4294967295 and 5 is less
// than -1. A text against a number is read as a number, so "10" is greater than 9, but two texts
// go by character codes: "10" comes before "9" and "B" before "a". For times the high word decides
// first. Blocks and empty values have no order, not even against an equal one.
TEST(Variant, Comparisons) {
    ExpectComparisons({
        {Long(3), Double(3.5), cmpLess},
        {Short(-1), UShort(65535), cmpLess},
        {Long(-1), ULong(4294967295), cmpEqual},
        {ULong(5), Long(-1), cmpLess},
        {Long(5), ULong(4294967295), cmpGreater},
        {Bool(true), Double(0.5), cmpGreater},
        {Double(2), Bool(true), cmpNone},
        {Bool(false), Bool(true), cmpLess},
        {Text(u"10"), Long(9), cmpGreater},
        {Long(10), Text(u"9"), cmpGreater},
        {Text(u"abc"), Long(9), cmpNone},
        {Text(u"10"), Text(u"9"), cmpLess},
        {Text(u"B"), Text(u"a"), cmpLess},
        {Text(nullptr), Text(u""), cmpEqual},
        {Time(0xFFFFFFFF, 1), Time(0, 2), cmpLess},
        {Bin16(0x80), Bin16(0x7F), cmpGreater},
        {Blob("01"), Blob("01"), cmpNone},
        {Variant(), Variant(), cmpNone},
    });
    EXPECT_EQ(Bool(false).CompareWithLong(0), cmpEqual);
    // Unlike Compare, CompareWithLong does not read a text as a number.
    EXPECT_EQ(Text(u"0").CompareWithLong(0), cmpNone);
}

// Numbers of different kinds are ordered by their values. Turning the right one into the left
// one's kind first would cut -3.5 to -3, and 65536 or -65535 to the 16 bits of a short, and so
// order them the wrong way round.
TEST(Variant, NumbersOfDifferentKindsAreOrderedByTheirValues) {
    // Cut to 16 bits, 65536 would be 0 and so less than 5, and -65535 would be 1 and so equal to
    // the short.
    ExpectComparisons({
        {Long(-3), Double(-3.5), cmpGreater},
        {Short(5), Long(65536), cmpLess},
        {Short(1), Long(-65535), cmpGreater},
        {Double(-3.5), Long(-3), cmpLess},
    });
}

// Integer division cuts towards zero, and overflow wraps: 65535 * 65535 is 4294836225, which as a
// long is -131071. An unsigned operand makes the operation unsigned, so -2 / 2 becomes 4294967294
// / 2 = 2147483647. With a text on the left, plus joins; with a number on the left, the text is
// read as a number. A truth value may stand only on the right, and a zero divisor for integers is
// refused.
TEST(Variant, Arithmetic) {
    const struct {
        Variant left;
        char operation;
        Variant right;
        const char* expected;
    } cases[] = {
        {Long(-7), '/', Long(2), "long -3"},
        {Long(7), '/', Double(2), "double 3.5"},
        {Long(INT32_MIN), '/', Long(-1), "long -2147483648"},
        {Long(INT32_MAX), '+', Bool(true), "long -2147483648"},
        {UShort(65535), '*', UShort(65535), "long -131071"},
        {ULong(1), '-', Long(2), "ulong 4294967295"},
        {Long(-2), '/', ULong(2), "ulong 2147483647"},
        {Text(u"x"), '+', Double(1.5), "text x1.500000"},
        {Text(nullptr), '+', Text(u"b"), "text b"},
        {Double(1.5), '+', Text(u"2"), "double 3.5"},
        {Long(10), '/', Text(u"0"), nullptr},
        {Long(1), '+', Text(u"x"), nullptr},
        {Text(u"a"), '-', Long(1), nullptr},
        {Text(u"a"), '+', Time(1, 2), nullptr},
        {Bool(true), '+', Long(1), nullptr},
        {Long(1), '+', Variant(), nullptr},
        {Long(1), '%', Long(1), nullptr},
    };
    // The left value is changed in place, so the loop works on copies and keeps the earlier
    // description for the refused cases.
    for (auto [left, operation, right, expected] : cases) {
        const std::string before = Describe(left);
        SCOPED_TRACE(before + operation + Describe(right));
        EXPECT_EQ(left.BinaryOp(operation, right), expected != nullptr);
        EXPECT_EQ(Describe(left), expected ? expected : before);
    }
}

TEST(Variant, NumbersInTextIgnoreTheLocale) {
    // Held in a named variable so that it lasts to the end of the test. Code that followed this
    // locale would write 1,500000 and stop reading "2.25" at the point.
    const test::DecimalCommaLocale locale;
    Variant joined = Text(u"x");
    EXPECT_TRUE(joined.BinaryOp('+', Double(1.5)));
    EXPECT_EQ(Describe(joined), "text x1.500000");
    Variant read = Text(u"2.25");
    EXPECT_TRUE(read.ChangeType(stdvtDouble));
    EXPECT_EQ(Describe(read), "double 2.25");
    // Read only up to the point, the text would be 2 and the answer would be cmpLess.
    EXPECT_EQ(Text(u"2.5").Compare(Double(2.25)), cmpGreater);
}

TEST(Variant, LogicAndPrefixOperators) {
    // The return value says whether the operation is possible, and the outcome goes into result.
    // It starts as true and must turn false and then true again, so a call that left it alone
    // would be noticed.
    bool result = true;
    EXPECT_TRUE(Long(0).LogicOp('&', result, Double(2.5)) && !result);
    EXPECT_TRUE(Bool(false).LogicOp('|', result, UShort(7)) && result);
    EXPECT_FALSE(Long(1).LogicOp('|', result, Text(u"1")));

    const auto apply = [](char operation, Variant value) {
        return value.UnaryOp(operation) ? Describe(value) : "refused";
    };
    // An unsigned short becomes a long to hold the sign. An unsigned long keeps its kind and
    // wraps, and INT32_MIN, which has no positive counterpart, stays as it is.
    EXPECT_EQ(apply('-', UShort(5)), "long -5");
    EXPECT_EQ(apply('-', ULong(1)), "ulong 4294967295");
    EXPECT_EQ(apply('-', Long(INT32_MIN)), "long -2147483648");
    EXPECT_EQ(apply('!', Double(0)), "bool 1");
    EXPECT_EQ(apply('-', Bool(true)), "refused");
    EXPECT_EQ(apply('!', Text(u"")), "refused");
}

// A pattern matches the whole text, and a "%" may take a longer run than the first that fits:
// "%aab" matches "aaab", while "ab%cd" and "%abc" do not match "abXcdY" and "xabcx". A matcher
// that stops at the first place where a segment fits, and ignores the text after the last one,
// answers all three wrongly.
TEST(Variant, LikeMatchesTheWholeTextAndTriesEveryLengthOfARun) {
    // Case counts, "?" takes exactly one character, and a "%" in the text itself is an ordinary
    // character. An empty text matches "%" but not an empty pattern.
    const std::tuple<const char16_t*, const char16_t*, bool> cases[] = {
        {u"abc", u"ab%", true},   {u"ab", u"ab%", true},        {u"Abc", u"ab%", false},
        {u"aaab", u"%aab", true}, {u"xabcx", u"%abc", false},   {u"a%bc", u"a%c", true},
        {u"abc", u"a?c", true},   {u"ac", u"a?c", false},       {u"", u"%", true},
        {u"", u"", false},        {u"abXcdY", u"ab%cd", false},
    };
    for (const auto& [text, pattern, expected] : cases) {
        EXPECT_EQ(Text(text).Like(pattern), expected) << Utf16ToUtf8(pattern);
    }
    // A number is not turned into text for matching.
    EXPECT_FALSE(Long(5).Like(u"5"));
}

// The form is the kind in four bytes, low byte first, and then the value; an empty value is the
// kind alone. A text gives its length in bytes with the closing zero, so "ab" has 6, and a null
// text has 0, which keeps it apart from an empty one.
TEST(Variant, StreamForm) {
    const std::pair<Variant, const char*> cases[] = {
        {Variant(), "00000000"},
        {Text(u"ab"), "0300000006000000610062000000"},
        {Text(nullptr), "0300000000000000"},
        {Double(1.5), "04000000000000000000F83F"},
        {ULong(0x80000001), "0600000001000080"},
        {UShort(0x8001), "070000000180"},
        {Long(-2), "09000000FEFFFFFF"},
        {Short(-2), "0A000000FEFF"},
        {Bool(true), "0C00000001"},
        {Time(1, 2), "0D0000000100000002000000"},
        {Blob("0A0B"), "0E000000020000000A0B"},
        {Bin16(1), "0F00000001000000020000000300000004000000"},
    };
    for (const auto& [value, hex] : cases) {
        test::MemoryStream stream;
        // Starts with a text, so that Load has to replace a value that owns memory.
        Variant loaded(u"before");
        EXPECT_TRUE(value.Save(stream) && loaded.Load(stream));
        EXPECT_EQ(ToHex(stream.Data()), hex);
        EXPECT_EQ(Describe(loaded), Describe(value));
    }

    const auto load = [](const char* hex) {
        test::MemoryStream stream(*FromHex(hex));
        Variant value(u"before");
        const bool loaded = value.Load(stream);
        return (loaded ? "" : "failed, ") + Describe(value);
    };
    // Kind 5 is read as a 4-byte float, here 2.75, and kind 11 as a signed byte, where C8 is 200 -
    // 256 = -56. Both become long, so Save does not write these kinds back.
    EXPECT_EQ(load("0500000000003040"), "long 2");
    EXPECT_EQ(load("0B000000C8"), "long -56");
    // The length of 3 bytes is odd and leaves no closing zero, so only the one whole character is
    // kept.
    EXPECT_EQ(load("0300000003000000610062"), "text a");
    // An unknown kind, lengths far beyond the data, and a time with only one of its two words. The
    // value must still be the text from before, so nothing may be freed until the new data has
    // been read.
    for (const char* bad : {"02000000", "0E000000FFFFFFFF", "03000000FFFFFF7F61", "0D00000001"}) {
        EXPECT_EQ(load(bad), "failed, text before") << bad;
    }
}

}  // namespace
}  // namespace kest::orbisdb
