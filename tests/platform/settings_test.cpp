/*
 * Checks the settings file and what is kept through it: ports, lists, registry values and
 * protected secrets. A TempSettings gives each test settings of its own. A test either writes the
 * raw file and reads it through the setting functions, or writes through them and compares the raw
 * text. ForEachDamage repeats a check on damaged copies of a file or a secret.
 */
#include "platform/base/settings.h"

#include <gmock/gmock.h>

#include <thread>

#include "platform/base/base64.h"
#include "platform/base/ports.h"
#include "platform/base/registry.h"
#include "platform/base/secrets.h"
#include "support/damage.h"
#include "support/failing_write.h"
#include "support/temp_folder.h"

namespace kest {
namespace {

// Mixes both comment signs, a CR LF among plain line ends, spaces around the equals sign, a
// hexadecimal number and names in differing case.
constexpr std::string_view kHandWritten =
    "# By hand\n"
    "[ports]\n"
    "com3 = /dev/ttyUSB0\r\n"
    "; COM4=/dev/none\n"
    "\n"
    "[Usb]\n"
    "Id=0x91E\n"
    "Name = Receiver [2]\n";

struct Settings : testing::Test {
    test::TempSettings settings;
};

TEST_F(Settings, AHandWrittenFileIsReadAndKeepsItsForm) {
    test::WriteFile(SettingsPath(), AsBytes(kHandWritten));
    EXPECT_EQ(PortDevice(3), "/dev/ttyUSB0");
    // The line for COM4 is a comment, so port 4 falls back to its default device, numbered one
    // lower.
    EXPECT_EQ(PortDevice(4), "/dev/ttyS3");
    EXPECT_EQ(ReadIntSetting("Usb/Id", 0), 0x91E);
    EXPECT_EQ(ReadSetting("Usb/Name"), "Receiver [2]");
    // The value is a device path and no number, so the caller's default comes back.
    EXPECT_EQ(ReadIntSetting("Ports/COM3", 7), 7);

    EXPECT_TRUE(WriteSetting("Ports/COM5", "/dev/pts/1"));
    // The list takes the place of the single Id line and brings the caller's spelling, ID. The
    // comments and the other keys stay where they were.
    EXPECT_TRUE(WriteListSetting("usb/ID", {"1", "2"}));
    EXPECT_TRUE(RemoveSetting("Ports/COM3"));
    EXPECT_TRUE(WriteSetting(RegistryKey("SOFTWARE\\Maps", "Folder"), "C:\\100%\\"));
    EXPECT_EQ(test::ReadText(SettingsPath()),
              "# By hand\n[ports]\n; COM4=/dev/none\nCOM5=/dev/pts/1\n\n[Usb]\nID=1\nID=2\n"
              "Name = Receiver [2]\n\n"
              "[Registry\\SOFTWARE\\Maps]\nFolder=C:\\100%\\\n");
}

TEST_F(Settings, AnyValueComesBackAndCannotAddAKey) {
    // Each value holds something that a file of lines could lose or misread. Written raw, the line
    // break in the fourth would open a Ports section with a COM1 key, and its %41 must not come
    // back as the letter A.
    const std::vector<std::string> values{"", " edge ", "\"quoted\"", "a\n[Ports]\nCOM1=/x %41",
                                          "caf\xE9=#;"};
    ASSERT_TRUE(WriteListSetting("Test/Value", values));
    EXPECT_EQ(ReadListSetting("Test/Value"), values);
    // A line break is allowed in a value, but a key that holds one is refused.
    EXPECT_FALSE(WriteSetting("Test/a\nb", "x"));
    EXPECT_FALSE(FindSetting("Ports/COM1"));
}

TEST_F(Settings, ADamagedFileCanStillBeWritten) {
    test::ForEachDamage(
        AsBytes(kHandWritten),
        [](const Bytes& damaged) {
            test::WriteFile(SettingsPath(), damaged);
            EXPECT_TRUE(WriteSetting("Usb/Id", "5"));
            EXPECT_EQ(ReadSetting("Usb/Id"), "5");
        },
        60);
}

TEST_F(Settings, ConcurrentWritersLoseNothing) {
    const auto key = [](int n) { return "Test/Key" + std::to_string(n); };
    {
        // The threads are joined when the vector goes out of scope, so all writes are over before
        // the reading starts. The writers share one file, and a rewrite from a stale copy would
        // drop another writer's key.
        std::vector<std::jthread> writers;
        for (int n = 0; n < 8; ++n) writers.emplace_back([=] { WriteSetting(key(n), "set"); });
    }
    for (int n = 0; n < 8; ++n) EXPECT_EQ(ReadSetting(key(n)), "set") << n;
}

TEST_F(Settings, ASecretOpensOnlyUnchangedAndWithItsOwnKey) {
    const std::string stored = ProtectSecret("hunter2").value();
    EXPECT_EQ(UnprotectSecret(stored), "hunter2");
    EXPECT_EQ(UnprotectSecret(ProtectSecret("").value()), "");
    // The same text gives a different result each time, so equal secrets cannot be told by
    // comparing what is stored.
    EXPECT_NE(ProtectSecret("hunter2"), stored);
    EXPECT_EQ(std::filesystem::status(SecretKeyPath()).permissions(), std::filesystem::perms(0600));

    const Bytes message = FromBase64(stored).value();
    // Searches the decoded bytes, because Base64 would hide a plain password from the search.
    EXPECT_EQ(AsText(message).find("hunter2"), std::string::npos);
    test::ForEachDamage(
        message, [](const Bytes& damaged) { EXPECT_FALSE(UnprotectSecret(ToBase64(damaged))); });

    // From here on other settings are in force, without a key yet. If the new key cannot be
    // stored, protecting must fail, since nobody could open the result later. The key made
    // afterwards does not open the earlier secret.
    const test::TempSettings otherUser;
    {
        const test::FailingWrite fullDisk;
        EXPECT_FALSE(ProtectSecret("no key can be stored"));
    }
    EXPECT_TRUE(ProtectSecret("makes a key"));
    EXPECT_FALSE(UnprotectSecret(stored));
}

TEST(Registry, KeepsValuesUpToTheLimit) {
    const test::TempSettings settings;
    WriteAppRegistryString("MyMapsFolder", "/maps/");
    // The empty text does not replace the value before it: /maps/ is still read below, under names
    // in another case.
    WriteAppRegistryString("MyMapsFolder", "");
    // A text of 1024 characters is over the limit, and nothing can be read under its name.
    WriteAppRegistryString("Long", std::string(1024, 'x'));
    EXPECT_EQ(ReadRegistryString("software\\vellora maps\\kest! 4.0", "mymapsfolder"), "/maps/");
    EXPECT_FALSE(ReadRegistryString(kAppRegistryKey, "Long"));
}

}  // namespace
}  // namespace kest
