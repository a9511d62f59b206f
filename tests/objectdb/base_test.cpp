/*
 * Tests the building blocks below the object database: reference counts, status messages, a stream
 * over a fixed buffer, lists, locks and the entity tree. No database is opened, and the tests
 * share no state. Much of it concerns edges, such as the last reference, a position past the end,
 * or a lock that is not initialised yet.
 */
#include <gmock/gmock.h>

#include <thread>

#include "objectdb/base/entity_tree.h"
#include "objectdb/base/locks.h"
#include "objectdb/base/object_types.h"
#include "objectdb/base/stream.h"
#include "objectdb/values/variant_list.h"

namespace kest::orbisdb {
namespace {

class Probe : public hlvCOdbObject {
public:
    explicit Probe(std::string& log) : m_log(log) {}
    ~Probe() override { m_log += "destroyed "; }

private:
    // Takes and drops a reference while the object is being finalised. The count passes through
    // zero a second time, which must not finalise or destroy the object again.
    void FinalRelease() override {
        const hlvCOdbObjectPtr<Probe> again(this);
        m_log += "final ";
    }

    std::string& m_log;
};

TEST(Object, IsFinalisedAndDestroyedOnceWithItsLastReference) {
    std::string log;
    auto first = MakeObject<Probe>(log);
    // Assigns the object to its own holder through a raw pointer. The old reference must not be
    // dropped before the new one is taken, or the object would die here.
    first = first.Get();
    EXPECT_EQ(first->GetRefCount(), 1u);

    hlvCOdbObjectPtr<hlvCOdbObject> second = first;
    first.Release();
    EXPECT_EQ(log, "");
    // Handing out null replaces what second held, which was the last reference.
    HandOut<Probe>(nullptr, &second);
    EXPECT_EQ(log, "final destroyed ");
}

TEST(Status, OnlyFailuresHaveMessagesAndEightOfThemNone) {
    std::vector<Status> silent;
    // Failures are negative, so the loop counts down from the first code to the last.
    for (Status status = kErrInvalidArgument; status >= kErrExtractorFailed; --status) {
        if (!StatusMessage(status)) silent.push_back(status);
    }
    EXPECT_THAT(silent, testing::ElementsAre(-0x10006, -0x10008, -0x1001E, -0x10020, -0x10029,
                                             -0x1002E, -0x10032, -0x10033));
    EXPECT_STREQ(StatusMessage(-0x10005), "Nested transactions are not allowed");
    EXPECT_EQ(StatusMessage(kFalse), nullptr);
}

TEST(BufferStream, CutsTransfersAndClampsSeeks) {
    // One byte more than the stream may use: it stays zero and ends the string compared below.
    char buffer[5] = {};
    hlvCStreamOnBuffer stream(buffer, 4);
    uint32_t done = 0;
    EXPECT_EQ(stream.Write("abcdefghij", 10, &done), kOk);
    EXPECT_EQ(done, 4u);
    EXPECT_STREQ(buffer, "abcd");
    // The position is at the end already. The huge size would wrap in 32 bits, 4 + 0xFFFFFFFF = 3,
    // and must still read nothing.
    EXPECT_EQ(stream.Read(buffer, 0xFFFFFFFF, &done), kOk);
    EXPECT_EQ(done, 0u);

    const auto seek = [&](hlvSeekOrigin origin, int32_t offset) {
        int32_t position = -1;
        stream.Seek(origin, offset, &position);
        return position;
    };
    // Positions are held between 0 and 4. An unknown origin leaves the position at 3, and adding
    // INT32_MAX to that must end at 4 instead of overflowing.
    EXPECT_EQ(seek(kSeekFromStart, -5), 0);
    EXPECT_EQ(seek(kSeekFromEnd, -1), 3);
    EXPECT_EQ(seek(hlvSeekOrigin{7}, 1), 3);
    EXPECT_EQ(seek(kSeekFromCurrent, INT32_MAX), 4);
    // Even the present size is refused, as the buffer cannot be resized.
    EXPECT_EQ(stream.SetSize(4), kErrInternal);
}

TEST(Lists, KeepCopiesAndEnumerateThem) {
    const hlvCDbVariantListPtr list = hlvCDbVariantList::Create();
    Variant value(u"one");
    list->Add(value);
    // The list holds its own copy, so it still yields "one" after this change.
    value.SetString(u"two");
    EXPECT_FALSE(list->GetAt(1, &value));
    EXPECT_FALSE(list->SetAt(-1, value));

    hlvCOdbObjectPtr<hlvCDbVariantList::Enum> values;
    list->GetEnum(&values);
    ASSERT_TRUE(values->Next(&value));
    EXPECT_EQ(std::u16string(value.GetString()), u"one");
    EXPECT_FALSE(values->Next(&value));
    values->Reset();
    EXPECT_TRUE(values->Next(&value));

    const hlvCOdbObjectTypesPtr types = hlvCOdbObjectTypes::Create();
    // The second 9 is dropped and the types come back in ascending order.
    for (int32_t type : {9, 3, 9}) types->AddType(type);
    hlvCOdbObjectPtr<hlvCOdbObjectTypes::Enum> ascending;
    types->EnumTypes(&ascending);
    int32_t first = 0;
    EXPECT_TRUE(ascending->Next(&first));
    EXPECT_EQ(first, 3);
    EXPECT_EQ(ascending->GetCount(), 2);
}

TEST(Locks, SpinLockExcludesOtherThreads) {
    hlvCSpinLock lock;
    int counter = 0;
    const auto count = [&] {
        for (int i = 0; i < 20000; ++i) {
            const hlvCAutoLock guard(&lock);
            ++counter;
        }
    };
    // Both threads add 20000. Without the lock, increments could overwrite each other and the sum
    // fall short of 40000.
    std::thread other(count);
    count();
    other.join();
    EXPECT_EQ(counter, 40000);
}

TEST(Locks, CriticalSectionIsReentrantOnceInitialised) {
    hlvCCritSec section(false);
    // With false the guard does not lock on construction, so the first attempt can be made while
    // the section is still uninitialised.
    hlvCAutoLock outer(&section, false);
    EXPECT_FALSE(outer.Lock());
    EXPECT_TRUE(section.Initialize());
    EXPECT_TRUE(outer.Lock());
    // A guard takes the lock once and refuses a second time, whereas another guard on the same
    // thread succeeds in the next line and lets go at the end of that statement.
    EXPECT_FALSE(outer.Lock());
    EXPECT_TRUE(hlvCAutoLock(&section, false).Lock());
    // A guard that let go holds nothing, and may take the lock again.
    EXPECT_TRUE(outer.Unlock());
    EXPECT_TRUE(outer.Unlock());
    EXPECT_TRUE(outer.Lock());
}

TEST(EntityTree, ANodeHeldFromOutsideSurvivesUnlinked) {
    auto tree = MakeObject<hlvCEntityTreeT<int32_t>>();
    tree->AddPath(std::vector{1, 2, 3});
    EXPECT_TRUE(tree->GetRoot()->IsTreePrivate());
    EXPECT_EQ(tree->FindNode(tree->GetRoot(), 2, true), nullptr);

    // Holding a node from outside is what stops the tree from being private.
    const hlvBCASTNodePtr held = tree->FindNode(tree->GetRoot(), 2, false);
    EXPECT_FALSE(tree->GetRoot()->IsTreePrivate());
    // Releasing the tree takes it apart: the held node stays valid but loses both its parent and
    // the child 3 beneath it.
    tree.Release();
    hlvBCASTNodePtr parent;
    EXPECT_FALSE(held->GetParent(&parent));
    EXPECT_EQ(held->GetChildCount(), 0);
}

}  // namespace
}  // namespace kest::orbisdb
