/*
 * Runs an ordered list of points through insertion, removal, moves and checkpoints, once for a
 * segment that is stored and once for one that is not. The tests start from a, b, c, d as appended
 * by SetUp, and GoTo picks the current element that the next call acts on. Order reads the outcome
 * back as letters; for a stored segment it loads a second object by OID, so it does not depend on
 * what m_segment holds in memory.
 */
#include "exchange_fixture.h"

namespace kest::tracklane {
namespace {

/// A segment whose points are named by one letter, kept as their speed. The parameter says whether
/// the segment is stored.
class OrderedList : public LocalDatabase, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        if (GetParam()) Check(m_segment.Write());
        for (char name : {'a', 'b', 'c', 'd'}) ASSERT_EQ(m_list.Append(NewPoint(name)), kOk);
    }

    hlvCOdbRecord* NewPoint(char name) {
        m_points.push_back(m_database.Create<hlvCRuzViaPoint>());
        m_points.back().get_Speed() = name;
        return m_points.back().GetRecord();
    }

    static char NameOf(hlvCOdbRecord* point) {
        return point ? static_cast<char>(hlvCRuzViaPoint(point).get_Speed().Get()) : '-';
    }

    // When no point has the name, the walk runs off the end and leaves the list without a current
    // element.
    void GoTo(char name) {
        m_list.Reset();
        while (Check(m_list.MoveNext()) == kOk && NameOf(m_list.GetCurrent()) != name) {
        }
    }

    /// The points in order, then the one that the segment calls its last.
    std::string Order() const {
        const auto segment = m_segment.IsStored()
                                 ? m_database.Load<hlvCRuzRouteSegment>(m_segment.GetOID())
                                 : m_segment;
        std::string order;
        // The limit of nine letters turns a chain that loops back on itself into a failed
        // comparison instead of an endless loop; the longest order expected here has six.
        for (auto list = segment.get_ViaPointList();
             Check(list.MoveNext()) == kOk && order.size() < 9;)
            order += NameOf(list.GetCurrent());
        return order + "/" + NameOf(segment.get_LastViaPoint().Get().GetRecord());
    }

    hlvCRuzContext m_database = Open();
    hlvCRuzRouteSegment m_segment = m_database.Create<hlvCRuzRouteSegment>();
    hlvCRuzOrderedList m_list = m_segment.get_ViaPointList();
    std::vector<hlvCRuzViaPoint> m_points;
};

TEST_P(OrderedList, InsertsAndRemovesAnywhere) {
    GoTo('b');
    // Insert puts x behind the current b, so abcd becomes abxcd before y goes to the front.
    EXPECT_EQ(m_list.Insert(NewPoint('x')), kOk);
    EXPECT_EQ(m_list.InsertAtStart(NewPoint('y')), kOk);
    EXPECT_EQ(Order(), "yabxcd/d");

    for (const auto& [name, rest] : {std::pair{'x', "yabcd/d"}, {'y', "abcd/d"}, {'d', "abc/c"}}) {
        GoTo(name);
        EXPECT_EQ(m_list.RemoveAndDelete(), kOk);
        EXPECT_EQ(Order(), rest);
    }
    m_list.Reset();
    EXPECT_EQ(m_list.RemoveKeep(), kErrInternal);
    while (m_list.MoveNext() == kOk) ASSERT_EQ(m_list.RemoveKeep(), kOk);
    EXPECT_EQ(Order(), "/-");
    // Six points were created. RemoveAndDelete took x, y and d out of the store, while RemoveKeep
    // merely unlinked a, b and c, so 3 rows stay.
    EXPECT_EQ(CountStored<hlvCRuzViaPoint>(), GetParam() ? 3 : 0);
}

TEST_P(OrderedList, MovesAnElementWithinItsEnds) {
    GoTo('c');
    // c has one element behind it and two before it, so 2 forward and 3 backward would leave the
    // list.
    EXPECT_EQ(m_list.MoveForward(2), kErrIndexOutOfRange);
    EXPECT_EQ(m_list.MoveBackward(3), kErrIndexOutOfRange);
    EXPECT_EQ(m_list.MoveBackward(2), kOk);
    EXPECT_EQ(Order(), "cabd/d");
    // The list keeps its position, not its element: c left index 2 for the front, and b now stands
    // there.
    EXPECT_EQ(NameOf(m_list.GetCurrent()), 'b');
    GoTo('c');
    EXPECT_EQ(m_list.MoveForward(3), kOk);
    EXPECT_EQ(Order(), "abdc/c");
    EXPECT_EQ(NameOf(m_list.GetCurrent()), 'a');
}

TEST_P(OrderedList, ACheckpointRollsBackOrCommits) {
    // The rollback has to come first, because the second pass expects to start from abcd again.
    for (const bool commit : {false, true}) {
        m_list.BeginCheckpoint();
        GoTo('b');
        const hlvCOdbRecordPtr removed = m_list.GetCurrent();
        ASSERT_EQ(m_list.RemoveAndDelete(), kOk);
        ASSERT_EQ(m_list.Append(NewPoint('x')), kOk);
        GoTo('a');
        ASSERT_EQ(m_list.MoveForward(1), kOk);
        EXPECT_EQ(Order(), "cadx/x");
        EXPECT_TRUE(m_list.GetCheckpoint().IsRemoved(removed));

        EXPECT_EQ(commit ? m_list.Commit() : m_list.Rollback(), kOk);
        EXPECT_EQ(Order(), commit ? "cadx/x" : "abcd/d");
        // Both ends leave four rows: a, b, c, d after the rollback, and a, c, d, x after the
        // commit.
        EXPECT_EQ(CountStored<hlvCRuzViaPoint>(), GetParam() ? 4 : 0);
        EXPECT_FALSE(m_list.GetCheckpoint().IsRecording());
    }
}

INSTANTIATE_TEST_SUITE_P(StoredOrNot, OrderedList, testing::Bool());

}  // namespace
}  // namespace kest::tracklane
