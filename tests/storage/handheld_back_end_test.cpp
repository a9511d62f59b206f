/*
 * Runs the same database interface against a simulated handheld reached over a link. A context
 * from UdaConnect is handed to TestVolume, which then works on a path of the device, while the
 * tests look at the resulting files from the host side. Volumes are meant to go before the context
 * they use, and the link lasts until its last context is disconnected; one test pulls the cable to
 * see what happens otherwise.
 */
#include <gmock/gmock.h>

#include "storage/places.h"
#include "support/handheld/simulated_handheld.h"
#include "support/settable_clock.h"

namespace kest::test {
namespace {

using namespace storebridge;

constexpr char kVolume[] = "\\Internal\\Database\\navigation.ruz";

class HandheldBackEndTest : public testing::Test {
protected:
    // The caller owns the context and has to pass it to UdaDisconnect, because the fixture keeps
    // no track of it.
    static hlvCUdaContext* Connect() {
        hlvCUdaContext* context = nullptr;
        EXPECT_TRUE(UdaConnect(nullptr, "USBMUD", &context));
        return context;
    }

    SettableClock clock;
};

// All contexts share the one link; closed with the first of them, it would cut off the others
// in the middle of their work.
TEST_F(HandheldBackEndTest, TheLinkClosesWithTheLastContext) {
    SimulatedHandheld handheld;
    hlvCUdaContext *first = Connect(), *second = Connect(), *third = nullptr;
    // A failed connection must not count as a user of the link, or the link would outlast the
    // second context below.
    EXPECT_FALSE(UdaConnect(nullptr, "NOWHERE", &third));
    UdaDisconnect(first);
    CEOID record = 0;
    {
        // The inner scope unmounts the volume while its context is still connected.
        TestVolume volume(kVolume, kOpenAlways, second);
        const CEOID table = volume.Create(Places());
        record = AddPlace(volume.Open(u"Places"), u"Peak", 1);
        EXPECT_FAILS_WITH(UdaDeleteDatabase(volume.Id(), table), kErrorCallNotImplemented);
    }
    UdaDisconnect(second);
    uint32_t size = 0;
    EXPECT_FAILS_WITH(UdaLoadFile(u"REMOTE:\\x", 0, nullptr, &size), kErrorDeviceNotConnected);

    handheld.Settle();
    // Opens the handheld's file with the local engine, which must find the record under the
    // identifier the device gave it.
    EXPECT_THAT(TestVolume(handheld.VolumeFile()).Open(u"Places").Scan(),
                testing::ElementsAre(record));
}

TEST_F(HandheldBackEndTest, AVolumeCanBeMountedAgainAfterTheCableWasPulled) {
    Bytes stored;
    CEGUID guid;
    {
        SimulatedHandheld handheld;
        hlvCUdaContext* context = Connect();
        TestVolume(kVolume, kOpenAlways, context).Create(Places());
        // The temporary volume above is unmounted by now, so the copy is of a closed file. It
        // becomes the content of the second handheld.
        stored = ReadFile(handheld.VolumeFile());
        const TestVolume volume(kVolume, kOpenAlways, context);
        guid = *volume.Id();
        const CeHandle session = UdaCreateSession(&guid);
        // One more request gets through: the first flush succeeds and the second fails.
        handheld.HangUp(1);
        EXPECT_TRUE(UdaFlush(&guid));
        EXPECT_FAILS_WITH(UdaFlush(&guid), kErrorWriteFault);
        UdaDisconnect(context);
        // The session can still be closed although both the link and its context are gone.
        EXPECT_TRUE(UdaCloseHandle(session));
    }
    SimulatedHandheld handheld;
    WriteFile(handheld.VolumeFile(), stored);
    hlvCUdaContext* context = Connect();
    EXPECT_THAT(TestVolume(kVolume, kOpenAlways, context).TableNames(),
                testing::ElementsAre(u"Places"));
    // The new mount ended with the statement above. If the mount cut off earlier had not been
    // released, its identifier would still be found here.
    EXPECT_FAILS_WITH(UdaFlush(&guid), kErrorFileNotFound);
    UdaDisconnect(context);
}

TEST_F(HandheldBackEndTest, PluginsAreActivatedOnTheHandheld) {
    SimulatedHandheld handheld;
    hlvCUdaContext* context = Connect();
    {
        const char16_t *functions = u"bbox(2,3)", *name = u"Trail";
        UdaActivateStorage(u"Filevault.dll", &functions, &name, 1);
        TestVolume volume(kVolume, kOpenAlways, context);
        const CEPROPID parent = MakePropId(1, kPropTypeLong);
        volume.Create({name, {parent}, {SortBy({parent})}});
        const TestCursor cursor = volume.Open(name);
        cursor.Seek(kSeekOid, cursor.Add({LongValue(1, 0x2A)}));
        EXPECT_EQ(cursor.Read()[1].value.i32, 0x2A);
        uint32_t caps = 0;
        EXPECT_TRUE(UdaGetProviderCaps(cursor.handle, &caps));
        EXPECT_EQ(caps, 3u);

        // The suffix is appended to the volume's whole file name, extension included, followed by
        // the parent 0x2A as eight hex digits.
        const Path partition = handheld.VolumeFile() += ".Trail_0000002a.db";
        EXPECT_TRUE(exists(partition));
        EXPECT_TRUE(UdaRemoveChildren(volume.Session(), 0, name, 0x2A));
        EXPECT_FALSE(exists(partition));
    }
    UdaDisconnect(context);
}

}  // namespace
}  // namespace kest::test
