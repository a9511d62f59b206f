#include "devlink/farcall/remote_api.h"

#include <gmock/gmock.h>

#include "devlink/test_peers.h"
#include "platform/base/ce_types.h"
#include "platform/base/last_error.h"
#include "platform/base/settings.h"
#include "platform/base/text_encoding.h"
#include "support/damage.h"
#include "support/handheld/simulated_handheld.h"
#include "support/hex.h"
#include "support/settable_clock.h"

namespace kest::test {

namespace {

using namespace farcall;

constexpr RemoteHandle kLocalMachine = 0x80000002;

class RemoteApiTest : public testing::Test {
protected:
    RemoteApiTest() { EXPECT_EQ(api.RapiInit(), kResultOk); }

    /// The last error of a call that the handheld can answer.
    uint32_t TrySomeCall() {
        const bool succeeded = api.GetFileAttributesW(u"\\Temp") == kAttributeFolder;
        EXPECT_EQ(api.RapiGetError(), succeeded ? kResultOk : kResultFail);
        return api.GetLastError();
    }

    Bytes Echo(const Bytes& input) {
        Bytes output;
        api.Invoke(u"any", u"Echo", static_cast<uint32_t>(input.size()), input.data(), &output);
        return output;
    }

    SettableClock clock;
    SimulatedHandheld handheld;
    hlvCRemoteAPI api;
};

TEST_F(RemoteApiTest, LongMessagesAreCompressedOrCutIntoPackets) {
    EXPECT_EQ(Echo(Bytes(40000)), Bytes(40000));
    EXPECT_EQ(handheld.Command("last-arrival"), "1 compressed");
    EXPECT_EQ(Echo(RandomBytes(100000)), RandomBytes(100000));
    EXPECT_EQ(handheld.Command("last-arrival"), "7");

    const Bytes large(131050);
    api.WriteFile(0, large.data(), 131049, nullptr);
    EXPECT_EQ(api.GetLastError(), kErrorInvalidHandle);
    api.WriteFile(0, large.data(), 131050, nullptr);
    EXPECT_EQ(api.GetLastError(), kErrorInvalidData);
}

TEST_F(RemoteApiTest, ALinkFaultFailsOneCallAtMost) {
    const std::pair<const char*, uint32_t> cases[] = {
        {"refuse 2", kErrorSuccess},
        {"refuse 3", kErrorWriteFault},
        {"spoil 2", kErrorSuccess},
        {"spoil 3", kErrorWriteFault},
        {"abort 1", kErrorWriteFault},
        {"too-large 1", kErrorInsufficientBuffer},
        {"reply 11 10000000", kErrorInvalidBlock},
        {"reply 11 100000000000000000", kErrorInvalidBlock}};
    for (const auto& [fault, error] : cases) {
        handheld.Command(fault);
        EXPECT_EQ(TrySomeCall(), error) << fault;
        EXPECT_EQ(TrySomeCall(), kErrorSuccess) << fault;
    }
}

TEST_F(RemoteApiTest, ASilentOrUnpluggedHandheldFailsTheCall) {
    handheld.Command("ignore 1");
    clock.RunDuringWaits();
    const Milliseconds before = clock.Elapsed();
    EXPECT_EQ(TrySomeCall(), kErrorWriteFault);
    EXPECT_EQ(clock.Elapsed() - before, Milliseconds(40000));
    clock.RunDuringWaits({});

    handheld.HangUp();
    EXPECT_EQ(TrySomeCall(), kErrorWriteFault);
    EXPECT_EQ(api.RapiUninit(), kResultOk);
    EXPECT_EQ(TrySomeCall(), kErrorDeviceNotConnected);
    EXPECT_EQ(api.RapiUninit(), kResultFail);
}

TEST_F(RemoteApiTest, RepliesOfAnotherTypeEndInATimeOut) {
    EXPECT_EQ(TrySomeCall(), kErrorSuccess);
    handheld.Command("wrong-type 2");
    clock.RunDuringWaits(Milliseconds(2));  // Slowly, so that the link itself has time enough.
    EXPECT_EQ(TrySomeCall(), kErrorTimeout);
    EXPECT_EQ(handheld.Command("requests"), "3");
    EXPECT_EQ(TrySomeCall(), kErrorSuccess);
}

TEST_F(RemoteApiTest, ClientsShareTheLinkButOnlyToTheSameDevice) {
    {
        hlvCRemoteAPI second, other;
        EXPECT_EQ(second.OpenConnection("USBMUD"), 1u);
        int32_t status = 0;
        EXPECT_EQ(other.OpenConnection("USBSER1", &status), 0u);
        EXPECT_EQ(std::pair(status, other.GetHandle()), std::pair(-1, 0u));
        EXPECT_EQ(TrySomeCall(), kErrorSuccess);
        EXPECT_EQ(second.GetSystemMetrics(0), 240);
        second.CloseConnection();
        second.CloseConnection();
    }
    EXPECT_EQ(TrySomeCall(), kErrorSuccess);
}

TEST_F(RemoteApiTest, TheOtherUsbLinksNeedNoGreeting) {
    const TempSettings settings;
    WriteSetting("Ports/COM4", handheld.Device().native());
    WriteSetting("Handheld/CeLinkDevice", handheld.Device().native());
    for (const char* link : {"USBSER4", "WCEUSBSH"}) {
        api.CloseConnection();
        handheld.Settle();
        ASSERT_NE(api.OpenConnection(link), 0u);
        EXPECT_EQ(TrySomeCall(), kErrorSuccess) << link;
    }
}

TEST_F(RemoteApiTest, WorksOnOpenFiles) {
    EXPECT_EQ(api.CreateFileW(u"\\a", kAccessRead, 0, kOpenExisting, 0), kInvalidRemoteHandle);
    EXPECT_EQ(api.GetLastError(), kErrorFileNotFound);
    EXPECT_EQ(handheld.LastRequest(), Hex("00000080 00000000 03000000 00000000 5C00 6100 0000"));

    const RemoteHandle file = api.CreateFileA(u"\\a", kAccessRead | kAccessWrite, 0, kCreateNew, 0);
    uint32_t count = 0, high = 9;
    EXPECT_TRUE(api.WriteFile(file, "abcdef", 6, &count));
    EXPECT_EQ(api.SetFilePointer(file, -2, nullptr, kStreamSeekEnd), 4u);
    EXPECT_TRUE(api.SetEndOfFile(file));
    EXPECT_EQ(api.GetFileSize(file, &high), 4u);
    EXPECT_EQ(high, 0u);
    int32_t distanceHigh = 1;
    EXPECT_EQ(api.SetFilePointer(file, 5, &distanceHigh, kStreamSeekCurrent), 9u);
    EXPECT_EQ(distanceHigh, 1);
    api.SetFilePointer(file, 1, nullptr, kStreamSeekSet);
    char text[8] = {};
    EXPECT_TRUE(api.ReadFile(file, text, 7, &count));
    EXPECT_EQ(std::string(text, count), "bcd");

    const FileTime written = FileTimeFromUnix(1'000'000'000);
    FileTime reported{};
    EXPECT_TRUE(api.SetFileTime(file, nullptr, nullptr, &written));
    EXPECT_EQ(handheld.LastRequest().size(), 40u);
    EXPECT_TRUE(api.GetFileTime(file, nullptr, nullptr, &reported));
    EXPECT_EQ(reported, written);
    EXPECT_TRUE(api.CloseHandle(file));
    EXPECT_FALSE(api.CloseHandle(file));
}

TEST_F(RemoteApiTest, WorksOnNamesAndFolders) {
    WriteFile(handheld.Root() / "a.rmp", AsBytes("map"));
    EXPECT_TRUE(api.CreateDirectoryW(u"\\Temp\\Maps"));
    EXPECT_TRUE(api.CopyFileW(u"\\A.RMP", u"\\Temp\\Maps\\b.rmp", true));
    EXPECT_FALSE(api.CopyFileW(u"\\a.rmp", u"\\Temp\\Maps\\b.rmp", true));
    EXPECT_TRUE(api.MoveFileW(u"\\a.rmp", u"\\Temp\\Maps\\c.rmp"));
    EXPECT_TRUE(api.SetFileAttributesW(u"\\Temp\\Maps\\c.rmp", 1));

    CE_FIND_DATA found{};
    const RemoteHandle search = api.FindFirstFileW(u"\\Temp\\Maps\\*.rmp", &found);
    EXPECT_EQ(std::pair(FieldText(found.name), found.sizeLow),
              std::pair(std::u16string_view(u"b.rmp"), 3u));
    EXPECT_TRUE(api.FindNextFileW(search, &found));
    EXPECT_EQ(found.attributes, 1u);
    EXPECT_FALSE(api.FindNextFileW(search, nullptr));
    EXPECT_EQ(api.GetLastError(), kErrorNoMoreFiles);
    EXPECT_TRUE(api.FindClose(search));

    EXPECT_FALSE(api.RemoveDirectoryW(u"\\Temp\\Maps"));
    EXPECT_TRUE(api.DeleteFileW(u"\\Temp\\Maps\\b.rmp") && api.DeleteFileW(u"\\Temp\\Maps\\c.rmp"));
    EXPECT_TRUE(api.RemoveDirectoryW(u"\\Temp\\Maps"));

    char16_t path[kMaxRemotePath];
    EXPECT_EQ(api.GetSpecialFolderPath(0x7001, kMaxRemotePath, path), 18u);
    EXPECT_EQ(FieldText(path), u"\\Internal\\Database");
    EXPECT_EQ(api.GetTempPathW(20, path), 6u);
}

TEST_F(RemoteApiTest, WorksOnTheRegistry) {
    RemoteHandle key = 0, parent = 0;
    uint32_t disposition = 0, type = 0, length = 0;
    ASSERT_EQ(api.RegCreateKeyExW(kLocalMachine, u"Maps\\Raster", u"kind", &key, &disposition), 0);
    EXPECT_EQ(disposition, 1u);
    uint8_t data[4] = {1, 2, 3};
    EXPECT_EQ(api.RegSetValueExW(key, u"Level", 3, data, 3), 0);
    EXPECT_EQ(api.RegQueryValueExW(key, u"level", &type, nullptr, &length), 0);
    EXPECT_EQ(std::pair(type, length), std::pair(3u, 3u));
    length = 2;
    EXPECT_EQ(api.RegQueryValueExW(key, u"Level", nullptr, data, &length), int32_t{kErrorMoreData});

    char16_t name[8], keyClass[8];
    uint32_t nameLength = 8, classLength = 8, values = 0, longestData = 0;
    EXPECT_EQ(api.RegEnumValueW(key, 0, name, &nameLength, &type, data, &length), 0);
    EXPECT_EQ(std::pair(FieldText(name), data[2]),
              std::pair(std::u16string_view(u"Level"), uint8_t{3}));
    EXPECT_EQ(api.RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, &values,
                                   nullptr, &longestData),
              0);
    EXPECT_EQ(std::pair(values, longestData), std::pair(1u, 3u));
    EXPECT_EQ(api.RegDeleteValueW(key, u"Level"), 0);
    EXPECT_EQ(api.RegCloseKey(key), 0);

    ASSERT_EQ(api.RegOpenKeyExW(kLocalMachine, u"Maps", &parent), 0);
    nameLength = 8;
    EXPECT_EQ(api.RegEnumKeyExW(parent, 0, name, &nameLength, keyClass, &classLength), 0);
    EXPECT_EQ(FieldText(name), u"Raster");
    EXPECT_EQ(FieldText(keyClass), u"kind");
    EXPECT_EQ(api.RegDeleteKeyW(kLocalMachine, u"Maps\\Raster"), 0);
    EXPECT_EQ(api.RegOpenKeyExW(parent, u"Raster", &key), int32_t{kErrorFileNotFound});

    api.RapiUninit();
    EXPECT_EQ(api.RegCloseKey(parent), kErrorCantRead);
    EXPECT_EQ(api.GetLastError(), uint32_t{kErrorCantRead});
}

TEST_F(RemoteApiTest, AsksAboutTheSystem) {
    SYSTEM_INFO system{};
    api.GetSystemInfo(&system);
    EXPECT_EQ(std::pair(system.pageSize, system.processorLevel), std::pair(4096u, uint16_t{4}));
    MEMORYSTATUS memory{};
    api.GlobalMemoryStatus(&memory);
    EXPECT_EQ(memory.totalPhysical, 64u << 20);
    SYSTEM_POWER_STATUS_EX power{};
    EXPECT_TRUE(api.GetSystemPowerStatusEx(&power, true) && power.batteryPercent == 80);
    OSVERSIONINFOW version{};
    EXPECT_TRUE(api.GetVersionExW(&version) &&
                FieldText(version.description) == u"Simulated handheld");
    handheld.SetFreeSpace(5000000);
    STORE_INFORMATION store{};
    EXPECT_TRUE(api.GetStoreInformation(&store) && store.freeSize == 5000000);
    PROCESS_INFORMATION process{};
    EXPECT_TRUE(api.CreateProcessW(u"maps.exe", nullptr, 0, &process) && process.processId == 1);
    EXPECT_EQ(api.GetDesktopDeviceCaps(10), 320);

    FileTime time = FileTimeFromUnix(0);
    EXPECT_TRUE(api.SetGMTTime(&time) && api.GetGMTTime(&time));
    EXPECT_EQ(CalendarFromFileTime(time).year, 1970);
    TIME_ZONE_INFORMATION zone{.bias = 480, .daylight = {.bias = -60}}, reported{};
    EXPECT_TRUE(api.SetTimeZoneTime(&zone) && api.GetTimeZoneTime(&reported));
    EXPECT_EQ(std::pair(reported.bias, reported.daylight.bias), std::pair(480, -60));
}

TEST_F(RemoteApiTest, RefusesBadArgumentsAndImpossibleReplies) {
    char buffer[4] = {};
    uint32_t count = 9;
    EXPECT_FALSE(api.DeleteFileW(nullptr));
    EXPECT_FALSE(api.ReadFile(1, buffer, 131073, &count));
    EXPECT_EQ(api.RegSetValueExW(1, u"", 1, nullptr, 0), kErrorCantWrite);
    EXPECT_EQ(api.GetLastError(), kErrorInvalidParameter);
    EXPECT_EQ(handheld.Command("requests"), "0");

    for (const char* reply :
         {"01000000 00000000 05000000 0102030405", "01000000 00000000 03000000 01"}) {
        handheld.ReplaceReply(28, Hex(reply));
        EXPECT_FALSE(api.ReadFile(1, buffer, 4, &count));
        EXPECT_EQ(std::pair(count, api.GetLastError()), std::pair(0u, kErrorInvalidBlock));
    }
    handheld.ReplaceReply(49, Hex("00000000 00000000 01000000 0102"));
    EXPECT_THAT(Echo({1}), testing::IsEmpty());
    EXPECT_EQ(api.GetLastError(), kErrorInvalidBlock);

    char16_t path[2];
    handheld.ReplaceReply(15, Hex("02000000 6100 6200"));
    api.GetSpecialFolderPath(1, 2, path);
    EXPECT_EQ(FieldText(path), u"a");
}

TEST_F(RemoteApiTest, RepliesOfAnyShapeStayInTheirBuffers) {
    // The outputs have exactly their capacity, so that the sanitizer sees any overrun. Each case
    // answers whether the call succeeded, and holds its outputs to what the capacities allow.
    constexpr uint32_t kCapacity = 4;
    std::vector<char16_t> name(kCapacity), keyClass(kCapacity);
    std::vector<uint8_t> data(kCapacity);
    uint32_t nameLength = 0, classLength = 0, dataLength = 0, type = 0;
    const auto reset = [&] {
        std::ranges::fill(name, u'\0');
        std::ranges::fill(keyClass, u'\0');
        nameLength = classLength = dataLength = kCapacity;
    };
    const auto namesEnd = [&] { return name.back() == u'\0' && keyClass.back() == u'\0'; };
    const auto fits = [&](uint32_t length) { return length <= kCapacity && namesEnd(); };

    const std::tuple<int, Bytes, std::function<bool()>> cases[] = {
        {28, Hex("01000000 00000000 03000000 616263"),
         [&] {
             uint32_t read = 9;
             const bool succeeded = api.ReadFile(1, data.data(), kCapacity, &read);
             EXPECT_LE(read, kCapacity);
             return succeeded && read == 3;
         }},
        {15, Hex("02000000 6100 6200 0000 0000"),
         [&] {
             const uint32_t length = api.GetSpecialFolderPath(0x7005, kCapacity, name.data());
             EXPECT_TRUE(namesEnd());
             return length == 2 && std::u16string_view(name.data()) == u"ab";
         }},
        {39, Hex("00000000 02000000 01000000 6100 6200 0000 0000 6300 0000 0000 0000"),
         [&] {
             const bool succeeded = api.RegEnumKeyExW(1, 0, name.data(), &nameLength,
                                                      keyClass.data(), &classLength) == 0;
             EXPECT_TRUE(!succeeded || (fits(nameLength) && fits(classLength)));
             return succeeded && std::u16string_view(keyClass.data()) == u"c";
         }},
        {40, Hex("00000000 03000000 02000000 03000000 6100 6200 0000 0000 01020300"),
         [&] {
             const bool succeeded = api.RegEnumValueW(1, 0, name.data(), &nameLength, &type,
                                                      data.data(), &dataLength) == 0;
             EXPECT_TRUE(!succeeded || (fits(nameLength) && fits(dataLength)));
             return succeeded && type == 3 && dataLength == 3;
         }},
        {43, Hex("00000000 03000000 02000000 0102 0000"),
         [&] {
             const bool succeeded =
                 api.RegQueryValueExW(1, u"a", &type, data.data(), &dataLength) == 0;
             EXPECT_TRUE(!succeeded || fits(dataLength));
             return succeeded && dataLength == 2;
         }},
        {49, Hex("00000000 00000000 02000000 0102"),
         [&] {
             Bytes output;
             return api.Invoke(u"any", u"Echo", 0, nullptr, &output) == kResultOk &&
                    output == Hex("0102");
         }},
    };
    for (const auto& [call, good, run] : cases) {
        SCOPED_TRACE(call);
        reset();
        handheld.ReplaceReply(call, good);
        EXPECT_TRUE(run()) << "the reply as it should be";
        ForEachDamage(
            good,
            [&](const Bytes& damaged) {
                reset();
                handheld.ReplaceReply(call, damaged);
                run();
            },
            60);
    }
}

}  // namespace

}  // namespace kest::test
