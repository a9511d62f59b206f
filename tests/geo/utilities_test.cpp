#include <gtest/gtest.h>

#include "geo/text_escape.h"

namespace kest {
namespace {

TEST(TextEscape, PercentEscapesSurviveAndStrayOnesStay) {
    EXPECT_EQ(PercentEscape("100%\t\x7f\xE9 a"), "100%25%09%7f%e9 a");
    EXPECT_EQ(PercentUnescape("%41%4a%E9%zz%4G%%41%-1%4"), "AJ\xE9%zz%4G%A%-1%4");
}

TEST(TextEscape, HexIsLowerCaseOnly) {
    EXPECT_EQ(HexEncode(Bytes{0x00, 0xFF, 0x1A}), "00ff1a");
    EXPECT_EQ(HexDecode("abc"), Bytes{0xAB});
    EXPECT_FALSE(HexDecode("00FF"));
}

}  // namespace
}  // namespace kest
