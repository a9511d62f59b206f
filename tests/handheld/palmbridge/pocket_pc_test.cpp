/*
 * Checks that the device API refuses a path without a leading backslash and writes nothing for it,
 * then accepts one that has it. The device is a folder on the test machine, so results are read
 * straight from disk. The fixture binds the API and connects before the test body runs.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "handheld/palmbridge/device/pocket_pc_api.h"
#include "platform/base/paths.h"
#include "platform/services/qt_text.h"
#include "support/desktop_software/desktop_software_folder.h"

namespace kest::palmbridge {
namespace {

struct NoProgress : Progress {
    void SetRange(size_t, size_t) override {}
    // False lets the copy go on; true would cancel it.
    bool Step() override { return false; }
};

class PocketPC : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(api.Bind());
        ASSERT_GE(api.BeginConnect(), 0);
        ASSERT_EQ(api.PollConnect(), 0);
        map.setFileName(FromPath(local.Write("map.kso", "a map")));
        ASSERT_TRUE(map.open(QIODevice::ReadOnly));
    }

    test::TempSettings settings;
    test::DesktopSoftwareFolder desktop;
    // Installed while the fixture is built, so the device exists before SetUp connects.
    const Path device = desktop.InstallPocketPC();
    test::TempFolder local;
    QFile map;
    CPocketPCApi api;
    NoProgress progress;
};

TEST_F(PocketPC, DevicePathsMustBeginWithABackslash) {
    EXPECT_FALSE(api.CreateFolderPath("My Documents\\Maps"));
    EXPECT_FALSE(api.CopyToDevice(map, "My Documents\\map.kso", progress));
    EXPECT_FALSE(exists(device / "My Documents/Maps"));
    EXPECT_FALSE(exists(device / "My Documents/map.kso"));

    EXPECT_TRUE(api.CreateFolderPath("\\My Documents\\Maps\\"));
    EXPECT_TRUE(api.CopyToDevice(map, "\\My Documents\\Maps\\map.kso", progress));
    EXPECT_EQ(test::ReadFile(device / "My Documents/Maps/map.kso"), ToBytes("a map"));
}

}  // namespace
}  // namespace kest::palmbridge
