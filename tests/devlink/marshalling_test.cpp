// The bytes of the storage calls. What the calls do is tested through Storebridge.

#include <gmock/gmock.h>

#include <functional>

#include "devlink/farcall/ruda_argument.h"
#include "devlink/farcall/ruz_remote_api.h"
#include "devlink/test_peers.h"
#include "platform/base/byte_writer.h"
#include "platform/base/last_error.h"
#include "platform/base/text_encoding.h"
#include "support/damage.h"
#include "support/handheld/simulated_handheld.h"
#include "support/hex.h"
#include "support/settable_clock.h"

namespace kest::test {

namespace {

using namespace farcall;

// Returns what the argument list puts on the wire for these arguments, in the order given.
template <class... Arguments>
Bytes Marshal(Arguments... arguments) {
    hlvCRUdaArgumentList list;
    list.Append(arguments...);
    return list.Marshal();
}

TEST(Marshalling, PadsArgumentsAndPutsPointedToDataLast) {
    const uint16_t word = 17;
    // The size comes first and counts only the data, here 2; the zeros that fill up to a multiple
    // of four are not included.
    EXPECT_EQ(Marshal(&word), Hex("02000000 1100 0000"));
    EXPECT_EQ(Marshal(u"abc"), Hex("08000000 6100 6200 6300 0000"));
    EXPECT_EQ(Marshal(u""), Hex("02000000 0000 0000"));
    // A null identifier still takes its whole place: a size of zero and sixteen zero bytes.
    EXPECT_EQ(Marshal(static_cast<const CEGUID*>(nullptr)), Bytes(20));

    char16_t text[] = u"abc";
    uint8_t blob[] = {7};
    // An entry takes 16 bytes on the wire, and a text or a blob is replaced by its offset from the
    // start of the argument. The data begins at 4 + 3 * 16 = 52, or 0x34; the text takes 8 bytes,
    // so the blob lies at 0x3C. The property marked as not found sends no data.
    const CEPROPVAL values[] = {{0x1001F, 0, 0, {.text = text}},
                                {0x2001F, 0, kPropNotFound},
                                {0x30064, 0, 0, {.blob = {1, blob}}}};
    EXPECT_EQ(Marshal(values, 3), Hex("03000000 1F000100 00000000 34000000 00000000"
                                      "         1F000200 00000001 00000000 00000000"
                                      "         64000300 00000000 01000000 3C000000"
                                      "610062006300 0000 07000000"));
    // With 20 bytes an entry the names begin at 4 + 2 * 20 = 44, or 0x2C. Each is cut to its
    // stated length and given a terminator, so "ab" takes 6 bytes and the next starts at 0x32. The
    // names follow one another without padding, which comes only at the end.
    const CEPROPSPEC specs[] = {{1, 0x10003, 2, text, 2}, {1, 0x20005, 0, text, 1}};
    EXPECT_EQ(Marshal(specs, 2), Hex("02000000 01000000 03000100 02000000 2C000000 02000000"
                                     "         01000000 05000200 00000000 32000000 01000000"
                                     "6100 6200 0000 6100 0000 0000"));
}

// The handheld is declared before the interface, so it is running when the constructor body
// connects and is still there when the interface is destroyed.
class StorageCallTest : public testing::Test {
protected:
    StorageCallTest() { api.RapiInit(); }

    SettableClock clock;
    SimulatedHandheld handheld;
    hlvCRuzRemoteAPI api;
};

TEST_F(StorageCallTest, RequestsBeginWithTheirSelector) {
    handheld.ReplaceReply(115, Hex("04000000 00000000 04000000 01000000"));
    // A leftover error shows that a successful call resets it.
    SetLastError(99);
    EXPECT_TRUE(api.RuzDeleteRecord(5, 7));
    EXPECT_EQ(GetLastError(), kErrorSuccess);
    // Each number goes out behind its size of 4: the selector 0x11, then the two arguments.
    EXPECT_EQ(handheld.LastRequest(), Hex("04000000 11000000 04000000 05000000 04000000 07000000"));

    // Only the low 32 bits of the handle are sent, so 5 arrives. The null pointer becomes a size
    // of zero with nothing behind it.
    api.RuzRemoveChildren(0x100000005, nullptr, 7);
    EXPECT_EQ(handheld.LastRequest(),
              Hex("04000000 17000000 04000000 05000000 00000000 04000000 07000000"));

    // For a search by value the integer argument is really the address of the key. The request
    // must carry the key itself, its type and the 9, because an address means nothing on the other
    // side.
    const CEPROPVAL key{0x10003, 0, 0, {.i32 = 9}};
    api.RuzSeekDatabase(5, kSeekValueSmallerOrEqual, reinterpret_cast<uintptr_t>(&key), 1, nullptr);
    EXPECT_EQ(handheld.LastRequest(),
              Hex("04000000 0E000000 04000000 05000000 04000000 00040000 02000000 01000000"
                  "01000000 03000100 00000000 09000000 00000000 00000000"));
    EXPECT_TRUE(api.RuzSetDependentDatabase(u"Points", u"Segments"));

    api.RapiUninit();
    // After RapiUninit a call has to fail at once with a handle that cannot be mistaken for a real
    // one.
    EXPECT_EQ(api.RuzCreateSession(nullptr), kInvalidCeHandle);
    EXPECT_EQ(GetLastError(), kErrorDeviceNotConnected);
}

TEST_F(StorageCallTest, ADamagedRecordNeverLeavesItsBuffer) {
    // Error, identifier, count, size; a text and a blob; their data.
    const std::string kReplyHex =
        "04000000 00000000 04000000 2A000000 02000000 02000000 04000000 2C000000"
        "02000000 1F000100 00000000 44000000 00000000 64000200 00000000 03000000 4C000000"
        "610062006300 0000 010203 00";
    // Offsets count from the start of the reply: 32 bytes of leading fields and 36 of the value
    // array put the text at 68, or 0x44, and the blob 8 bytes later at 0x4C. With its one byte of
    // padding the reply has 80 bytes.
    const Bytes reply = Hex(kReplyHex);
    // The unpacked values hold pointers and can be larger than their 16 bytes on the wire, so the
    // room is worked out from the type. The 12 bytes cover the text with its terminator, 8, and
    // the blob, 3, rounded up.
    Bytes record(2 * sizeof(CEPROPVAL) + 12);
    const auto* values = reinterpret_cast<const CEPROPVAL*>(record.data());
    uint16_t count = 0;
    const auto read = [&](const Bytes& payload) {
        handheld.ReplaceReply(111, payload);
        // The call takes the pointer and the size by address and may change both, so each read
        // starts with fresh ones.
        uint8_t* buffer = record.data();
        auto size = static_cast<uint32_t>(record.size());
        return api.RuzReadRecordProps(1, 0, &count, nullptr, &buffer, &size, nullptr);
    };
    // The record's identifier is the result, 0x2A.
    ASSERT_EQ(read(reply), 42u);
    EXPECT_EQ(ViewOrEmpty(values[0].value.text), u"abc");
    EXPECT_EQ(ToBytes(PropBytes(values[1])), Hex("010203"));

    // A text or a blob that lies beyond the reply, or a count that its values contradict, makes
    // no record.
    const std::pair<const char*, const char*> faults[] = {
        {"44000000", "F0000000"},
        {"4C000000", "F0000000"},
        {"02000000 02000000 04000000", "02000000 01000000 04000000"},
    };
    for (const auto& [good, bad] : faults) {
        std::string text = kReplyHex;
        // Each replacement is as long as what it replaces, so the other offsets stay right and
        // just one field is wrong. 0xF0 is 240, far beyond the 80 bytes.
        text.replace(text.find(good), std::string_view(good).size(), bad);
        EXPECT_EQ(read(Hex(text)), 0u) << text;
        EXPECT_EQ(GetLastError(), kErrorInvalidBlock);
    }

    // The last byte is only padding and is left off beforehand, so that each cut takes away real
    // data.
    ForEachTruncation(ByteSpan(reply).first(reply.size() - 1), [&](const Bytes& cut) {
        EXPECT_EQ(read(cut), 0u);
        EXPECT_EQ(GetLastError(), kErrorInvalidBlock);
    });
    ForEachCorruption(reply, [&](const Bytes& damaged) {
        // Some damage leaves a valid reply, for example a changed byte within the blob. Such a
        // record may be accepted, but it has to lie within the buffer.
        if (read(damaged) == 0) return;
        // The count is checked before the sizes are added up, because adding them walks through
        // that many values.
        ASSERT_LE(count * sizeof(CEPROPVAL), record.size());
        EXPECT_LE(PackedPropsSize({values, count}), record.size());
    });
}

TEST_F(StorageCallTest, ARecordLargerThanItsAnnouncedSizeStaysOutOfTheBuffer) {
    // The record of ADamagedRecordNeverLeavesItsBuffer, announced as 4 bytes on the wire: the
    // room that this asks for holds less than the record unpacks to.
    const Bytes reply =
        Hex("04000000 00000000 04000000 2A000000 02000000 02000000 04000000 04000000"
            "02000000 1F000100 00000000 44000000 00000000 64000200 00000000 03000000 4C000000"
            "610062006300 0000 010203 00");
    const auto read = [&](Bytes& buffer, uint32_t& size) {
        handheld.ReplaceReply(111, reply);
        uint16_t count = 0;
        uint8_t* start = buffer.data();
        return api.RuzReadRecordProps(1, 0, &count, nullptr, &start, &size, nullptr);
    };
    // These bytes lie behind the room that the call is told of, and a changed one betrays a write
    // past it.
    constexpr size_t kGuard = 64;
    Bytes buffer(kGuard, 0xEE);
    uint32_t room = 0;
    // With no room at all the call fails but stores the size it wants, which the second call then
    // offers.
    EXPECT_EQ(read(buffer, room), 0u);
    ASSERT_GT(room, 0u);

    buffer.assign(room + kGuard, 0xEE);
    uint32_t size = room;
    EXPECT_EQ(read(buffer, size), 0u);
    EXPECT_EQ(GetLastError(), kErrorInsufficientBuffer);
    // The size is raised to more than was offered, so a caller can tell that the first answer was
    // too small.
    EXPECT_GT(size, room);
    EXPECT_EQ(Bytes(buffer.begin() + room, buffer.end()), Bytes(kGuard, 0xEE))
        << "the record was written past the room given";
}

TEST_F(StorageCallTest, PropertyDescriptionsAreNoMoreThanTheReplyHolds) {
    // Error, result, the count reported; the array of one description, and its name.
    const auto reply = [](const char* reported) {
        // The reported count is two bytes, lowest first, and padded to four. The array behind it
        // has its own count, fixed at 1, so the two can be made to disagree. The name lies at
        // 0x30, directly behind the one entry.
        return Hex(std::string("04000000 00000000 04000000 01000000 02000000") + reported +
                   "0000 01000000 00000000 03000100 00000000 30000000 01000000 6100 0000");
    };
    // The count goes in as the number of descriptions there is room for and comes out as the
    // number written, here 1.
    uint16_t count = 4;
    const CEPROPID ids[4] = {};
    std::array<char16_t, 8> name{};
    CEPROPSPEC specs[4] = {{.name = name.data(), .nameLength = name.size()}};
    handheld.ReplaceReply(117, reply("0100"));
    ASSERT_TRUE(api.RuzGetDatabaseProps(5, &count, ids, specs));
    EXPECT_EQ(std::pair(count, std::u16string_view(name.data())),
              std::pair(uint16_t{1}, std::u16string_view(u"a")));

    // The call before has overwritten the count, so the room has to be stated again.
    count = 4;
    handheld.ReplaceReply(117, reply("0200"));
    EXPECT_FALSE(api.RuzGetDatabaseProps(5, &count, ids, specs));
    EXPECT_EQ(GetLastError(), kErrorInvalidBlock);
}

TEST_F(StorageCallTest, NoMoreDescriptionsThanTheCallerHasRoomFor) {
    // Two descriptions, both reported, for a caller with room for one: the second must not be
    // written past the end of the caller's array.
    const Bytes reply = Hex(
        "04000000 00000000 04000000 01000000 02000000 0200 0000 02000000"
        "00000000 03000100 00000000 44000000 01000000 00000000 03000200 00000000 44000000 01000000"
        "6100 0000");
    uint16_t count = 1;
    const CEPROPID ids[1] = {};
    std::array<char16_t, 8> name{};
    // The second entry is not covered by the count of 1; its 77 is there to show whether it was
    // written to.
    CEPROPSPEC specs[2] = {{.name = name.data(), .nameLength = name.size()}, {.propId = 77}};
    handheld.ReplaceReply(117, reply);
    EXPECT_FALSE(api.RuzGetDatabaseProps(5, &count, ids, specs));
    EXPECT_EQ(GetLastError(), kErrorInvalidBlock);
    EXPECT_EQ(specs[1].propId, 77u) << "the description past the caller's room was written";
    // A refused reply leaves the caller's count as it was.
    EXPECT_EQ(count, 1);
}

/// The reply of a storage call that succeeded with `result`, then an array of `count` entries of
/// `wireSize` bytes made by `entry`, which all point to the same `data` behind them.
Bytes ReplyWithSharedData(uint32_t result, ByteSpan head, size_t count,
                          const std::function<void(ByteWriter&, uint32_t)>& entry, ByteSpan data) {
    ByteWriter writer;
    // The error and the result each stand behind their size, like the arguments of a request.
    for (const uint32_t number : {kErrorSuccess, result}) {
        writer.WriteU32(sizeof number);
        writer.WriteU32(number);
    }
    writer.WriteBytes(head);
    writer.WriteU32(static_cast<uint32_t>(count));
    // Writes one entry to a scratch writer to learn its size, since the offset of the shared data
    // must be known before the first real entry is written.
    const size_t entrySize = [&] {
        ByteWriter one;
        entry(one, 0);
        return one.Data().size();
    }();
    // For the descriptions below this gives 16 + 8 + 4 bytes in front and 12 entries of 20, so
    // 268.
    const auto offset = static_cast<uint32_t>(writer.Data().size() + count * entrySize);
    for (size_t i = 0; i < count; ++i) entry(writer, offset);
    writer.WriteBytes(data);
    return writer.Data();
}

TEST_F(StorageCallTest, EntriesThatShareOneTextOrBlobCannotMultiplyIt) {
    // A reply of a few hundred bytes whose entries all name the same 32-character text, or the
    // same 64-byte blob, would otherwise unfold into many times its size; a larger count into
    // gigabytes.
    constexpr size_t kEntries = 12;
    ByteWriter text;
    // With its terminator the text takes 66 bytes; copied for each of the 12 entries it would grow
    // to 792.
    text.WriteZeroTerminatedUtf16(std::u16string(32, u'n'));
    const Bytes specsReply = ReplyWithSharedData(
        1, Hex("02000000 0C00 0000"), kEntries,
        [](ByteWriter& out, uint32_t offset) {
            for (const uint32_t field : {0u, 0x10003u, 0u, offset, 1u}) out.WriteU32(field);
        },
        text.Data());
    uint16_t count = kEntries;
    const CEPROPID ids[kEntries] = {};
    CEPROPSPEC specs[kEntries] = {};
    handheld.ReplaceReply(117, specsReply);
    EXPECT_FALSE(api.RuzGetDatabaseProps(5, &count, ids, specs));
    EXPECT_EQ(GetLastError(), kErrorInvalidBlock);

    const Bytes blob(64, 7);
    // States 12 values and a size of 0x100, or 256 bytes.
    const Bytes head = Hex("02000000 0C00 0000 04000000 00010000");
    const Bytes valuesReply = ReplyWithSharedData(
        42, head, kEntries,
        [&](ByteWriter& out, uint32_t offset) {
            for (const uint32_t field : {0x10064u, 0u, static_cast<uint32_t>(blob.size()), offset})
                out.WriteU32(field);
        },
        blob);
    // There is room for 12 separate copies of the blob, so a refusal can only come from the reply
    // itself and not from a buffer that is too small.
    Bytes record(kEntries * (sizeof(CEPROPVAL) + blob.size()));
    uint8_t* buffer = record.data();
    auto size = static_cast<uint32_t>(record.size());
    handheld.ReplaceReply(111, valuesReply);
    EXPECT_EQ(api.RuzReadRecordProps(1, 0, &count, nullptr, &buffer, &size, nullptr), 0u);
    EXPECT_EQ(GetLastError(), kErrorInvalidBlock);
}

TEST_F(StorageCallTest, CountsBeyondTheBufferAreRefused) {
    uint8_t buffer[4];
    uint32_t count = sizeof buffer;
    // The reply brings 5 bytes, padded to 8, for a buffer of 4.
    handheld.ReplaceReply(
        126,
        Hex("04000000 00000000 04000000 01000000 05000000 0102030405000000 04000000 05000000"));
    EXPECT_FALSE(api.RuzLoadFile(u"\\a", 0, buffer, &count));
    // Here the count of 3 would fit the buffer, but only one byte, 07, comes with it. The call has
    // to refuse this and set the count to 0, so that the caller does not take unwritten bytes for
    // data.
    handheld.ReplaceReply(
        121, Hex("04000000 00000000 04000000 01000000 04000000 03000000 01000000 07000000"));
    EXPECT_FALSE(api.RuzStreamRead(1, buffer, sizeof buffer, &count));
    EXPECT_EQ(std::pair(count, GetLastError()), std::pair(0u, kErrorInvalidBlock));
}

}  // namespace

}  // namespace kest::test
