/*
 * Checks percent and hex text coding on malformed input, and folder creation and deletion on paths
 * with mixed separators and letter case.
 */
#include <gtest/gtest.h>

#include "geo/folder_tree.h"
#include "geo/text_escape.h"
#include "support/temp_folder.h"

namespace kest {
namespace {

TEST(TextEscape, PercentEscapesSurviveAndStrayOnesStay) {
    EXPECT_EQ(PercentEscape("100%\t\x7f\xE9 a"), "100%25%09%7f%e9 a");
    // In %%41 the first percent sign stays and the second starts an escape, giving %A.
    EXPECT_EQ(PercentUnescape("%41%4a%E9%zz%4G%%41%-1%4"), "AJ\xE9%zz%4G%A%-1%4");
}

TEST(TextEscape, HexIsLowerCaseOnly) {
    EXPECT_EQ(HexEncode(Bytes{0x00, 0xFF, 0x1A}), "00ff1a");
    // An odd last digit is dropped.
    EXPECT_EQ(HexDecode("abc"), Bytes{0xAB});
    EXPECT_FALSE(HexDecode("00FF"));
}

TEST(FolderTree, IsCreatedAndDeletedWithoutFollowingLinks) {
    const test::TempFolder root;
    const Path precious = root.Write("outside/precious");
    ASSERT_TRUE(CreateFolderPath(root / "maps\\a\\b"));
    EXPECT_TRUE(IsFolderNonEmpty(root / "MAPS\\A"));
    EXPECT_FALSE(IsFolderNonEmpty(root / "maps/a/b/"));
    create_directory_symlink(root / "outside", root / "maps/link");

    EXPECT_FALSE(DeleteFolderTree(""));
    // A trailing slash makes path lookup resolve the link to its target, yet the call must refuse.
    EXPECT_FALSE(DeleteFolderTree(root / "maps/link/"));
    EXPECT_TRUE(DeleteFolderTree(root / "maps\\"));
    EXPECT_FALSE(exists(root / "maps"));
    EXPECT_TRUE(exists(precious));
}

}  // namespace
}  // namespace kest
