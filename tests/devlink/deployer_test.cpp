/*
 * Runs the deployer's functions for finding a handheld, asking about its maps and copying a map to
 * it against a simulated handheld. The connection belongs to the process, not to an object, so the
 * fixture closes it after each test. Progress arrives through a plain function and is gathered in
 * a global list, which the fixture empties first. A test plugs in a handheld by constructing one,
 * and makes calls fail by replacing its replies or limiting its space.
 */
#include "devlink/deployer/deployer.h"

#include <gmock/gmock.h>

#include "devlink/test_peers.h"
#include "support/handheld/simulated_handheld.h"
#include "support/hex.h"
#include "support/settable_clock.h"

namespace kest::test {

namespace {

using namespace deployer;
using testing::ElementsAre;
using testing::FieldsAre;

/// Kind, error and bytes sent.
std::vector<std::tuple<uint32_t, uint32_t, uint32_t>> reports;

// The template argument is what the callback returns, and true cancels the transfer. As a
// parameter it would need state, which a plain function cannot carry.
template <bool Cancels>
bool Record(uint32_t kind, uint32_t error, uint32_t total, uint32_t sent) {
    EXPECT_EQ(total, 250000u);
    reports.emplace_back(kind, error, sent);
    return Cancels;
}

class DeployerTest : public testing::Test {
protected:
    DeployerTest() { reports.clear(); }
    // This runs before the members are destroyed, so the settings and the folder still exist while
    // the connection closes.
    ~DeployerTest() override { hlvCloseConnection(); }

    DeployResult Transfer(uint32_t replace = 0, TransferProgressCallback progress = nullptr) {
        return hlvTransferFile(map.c_str(), 0, replace, progress);
    }

    SettableClock clock;
    TempSettings settings;
    TempFolder folder;
    // The size makes two full chunks of 102400 bytes and a rest of 45200. The member has to come
    // after folder, which its initializer uses.
    const Path map = folder.Write("Säntis.rmp", RandomBytes(250000));
};

TEST_F(DeployerTest, FindsNoHandheldUntilOneIsPluggedIn) {
    // The pattern matches no file until the test writes one.
    const ScopedEnvironment none("KEST_HANDHELD_DEVICE", folder / "ttyACM*");
    EXPECT_EQ(hlvOpenConnection(), kDeployNoHandheld);
    EXPECT_EQ(Transfer(), kDeployNoHandheld);
    // The local file and the pointer are checked before the connection, so these errors appear
    // even with no handheld.
    EXPECT_EQ(hlvTransferFile("/missing.rmp", 0, 0, nullptr), kDeployFileNotFound);
    EXPECT_EQ(hlvGetAvailableSpace(nullptr), kDeployNullArgument);

    // Present, but no terminal: the link does not open.
    folder.Write("ttyACM3");
    uint32_t value = 0;
    // Opening succeeds because a matching file is there; that it is no device shows at the first
    // request.
    EXPECT_EQ(hlvOpenConnection(), kDeployOk);
    EXPECT_EQ(hlvIsRmpExist("a.rmp", &value), kDeployFailed);

    SimulatedHandheld handheld("0142987654321XYZ");
    EXPECT_EQ(hlvOpenConnection(), kDeployOk);
    char serial[15] = "??????????????";
    EXPECT_EQ(hlvGetDeviceSN(serial, 12), kDeployOk);
    // Twelve characters were asked for, so the terminator lands at index 12 and the question mark
    // at index 13 must survive.
    EXPECT_EQ(std::string(serial, 14), std::string("014298765432\0?", 14));
    handheld.SetFreeSpace(uint64_t{4} << 30);
    EXPECT_EQ(hlvGetAvailableSpace(&value), kDeployOk);
    // 4 GiB is one more than 32 bits hold, so the answer is the largest value and not 0.
    EXPECT_EQ(value, 0xFFFFFFFF);
}

TEST_F(DeployerTest, CopiesAMapInChunks) {
    SimulatedHandheld handheld;
    handheld.SetFreeSpace(1000000);
    uint32_t size = 9;
    EXPECT_EQ(hlvIsRmpExist("Säntis.rmp", &size), kDeployFileNotFound);
    // The 9 set before shows that a missing map resets the size.
    EXPECT_EQ(size, 0u);

    EXPECT_EQ(Transfer(0, Record<false>), kDeployOk);
    // One report follows each chunk, and two more come with the full amount.
    EXPECT_THAT(reports, ElementsAre(FieldsAre(2, 0, 102400), FieldsAre(2, 0, 204800),
                                     FieldsAre(2, 0, 250000), FieldsAre(2, 0, 250000),
                                     FieldsAre(2, 0, 250000)));
    // The full local path serves as well as the bare name.
    EXPECT_EQ(hlvIsRmpExist(map.c_str(), &size), kDeployOk);
    EXPECT_EQ(size, 250000u);
    EXPECT_EQ(hlvGetAvailableSpace(&size), kDeployOk);
    EXPECT_EQ(size, 750000u);

    EXPECT_EQ(Transfer(0), kDeployFileExists);
    EXPECT_EQ(ReadFile(handheld.MapFolder() / "Säntis.rmp"), ReadFile(map));
    EXPECT_EQ(Transfer(1), kDeployOk);
}

TEST_F(DeployerTest, AFailedTransferLeavesNoFile) {
    SimulatedHandheld handheld;
    ASSERT_EQ(hlvOpenConnection(), kDeployOk);
    const auto isClean = [&] { return is_empty(handheld.MapFolder()); };
    EXPECT_EQ(Transfer(0, Record<true>), kDeployCancelled);
    // Cancelling at the first report stops the transfer after one chunk; the last report has
    // another kind and an error.
    EXPECT_THAT(reports, ElementsAre(FieldsAre(2, 0, 102400), FieldsAre(1, 5, 102400)));
    EXPECT_TRUE(isClean());

    handheld.ReplaceReply(34, Hex("01000000 00000000 10000000"));
    EXPECT_EQ(Transfer(), kDeployDiskFull) << "a short write";
    EXPECT_TRUE(isClean());

    handheld.SetFreeSpace(150000);
    EXPECT_EQ(Transfer(), kDeployDiskFull);
    EXPECT_TRUE(isClean());

    handheld.SetFreeSpace(1000000);
    // The callback cannot capture the handheld, so it reaches it through a static pointer.
    static SimulatedHandheld* running;
    running = &handheld;
    const auto failTheClose = [](uint32_t, uint32_t, uint32_t, uint32_t) {
        // The reply is swapped from within the transfer, when data is already on its way, so that
        // the failure comes after the writing. The map must be removed even then.
        running->ReplaceReply(1, Hex("00000000 20000000"));
        return false;
    };
    EXPECT_EQ(Transfer(0, failTheClose), kDeploySharingViolation);
    EXPECT_TRUE(isClean());

    EXPECT_EQ(hlvIsRmpExist(std::string(250, 'n').c_str(), nullptr), kDeployPathNotFound);
    handheld.HangUp(3);
    EXPECT_EQ(hlvIsRmpExist("a.rmp", nullptr), kDeployFailed) << "a lost link is not a missing map";
}

TEST_F(DeployerTest, OnlyOneSeriesFallsBackToItsInternalFolder) {
    for (const bool fallsBack : {true, false}) {
        // The two serial numbers differ in their first four digits, and only the one with 0139 may
        // use the internal folder when the card is gone.
        SimulatedHandheld handheld(fallsBack ? "0139000000001" : "0140000000001");
        handheld.RemoveCard();
        EXPECT_EQ(Transfer() == kDeployOk, fallsBack);
        EXPECT_EQ(exists(handheld.InternalMapFolder() / "Säntis.rmp"), fallsBack);
        // The transfer must not create a folder in place of the missing card.
        EXPECT_FALSE(exists(handheld.Root() / "SDCard"));

        handheld.ReplaceReply(15, Bytes(524));
        EXPECT_EQ(Transfer(1), kDeployPathNotFound) << "no map folder at all";
    }
}

}  // namespace

}  // namespace kest::test
