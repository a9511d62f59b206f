/*
 * Pins down the behaviour of the arrays, lists, maps and fixed-size allocator that callers can
 * observe: capacity growth, zeroed slots, link order, iteration order and reuse of memory. The
 * helpers flatten a container into a vector or a string, so that one comparison covers both
 * content and order. Expected values follow from the growth and hash arithmetic, so a change to
 * either shows up here.
 */
#include <gmock/gmock.h>

#include <cstring>

#include "core/x_array.h"
#include "core/x_list.h"
#include "core/x_map.h"

namespace kest {
namespace {

using testing::ElementsAre;

template <typename Element>
std::vector<Element> Elements(const XArray<Element>& array) {
    return {array.begin(), array.end()};
}

// Forwards, then backwards.
std::string Walk(const XStringList& list) {
    std::string text;
    // GetNext returns the element at the position and moves the position on. It becomes null after
    // the last element, which ends the loop.
    for (auto at = list.GetHeadPosition(); at;) text += list.GetNext(at);
    text += '|';
    for (auto at = list.GetTailPosition(); at;) text += list.GetPrev(at);
    return text;
}

std::string Keys(const XMapStringToString& map) {
    std::string keys;
    XString key, value;
    // The key is appended in the loop's step, after GetNextAssoc has filled it in.
    for (auto at = map.GetStartPosition(); at; keys += key) map.GetNextAssoc(at, key, value);
    return keys;
}

TEST(XArray, GrowsByAnEighthWithinLimits) {
    XDWordArray array;
    std::set<int> capacities;
    for (int i = 0; i < 100; ++i) {
        array.Add(i);
        capacities.insert(array.GetCapacity());
    }
    // A full array grows by an eighth of its size, but by at least 4: 1 + 4 = 5, 37 + 4 = 41, then
    // 41 + 5 = 46 and 91 + 11 = 102.
    EXPECT_THAT(capacities, ElementsAre(1, 5, 9, 13, 17, 21, 25, 29, 33, 37, 41, 46, 51, 57, 64, 72,
                                        81, 91, 102));

    array.RemoveAll();
    array.SetSize(9000);
    array.SetSize(10000);
    // An eighth of 9000 would be 1125, but a step is capped at 1024, which gives 10024.
    EXPECT_EQ(array.GetCapacity(), 10024);
    array.RemoveAt(0, 10000);
    array.FreeExtra();
    EXPECT_EQ(array.GetData(), nullptr);
}

TEST(XArray, SlotsThatComeIntoUseAreZero) {
    XWordArray array, other;
    for (uint16_t value : {1, 2, 3, 4}) array.Add(value);
    // Shrinking and removing leave old values behind in the spare slots. Inserting at 4 into the
    // two elements 2 and 3 brings slots 2 and 3 back into use, and they must read 0.
    array.SetSize(3);
    array.RemoveAt(0);
    array.InsertAt(4, 9, 2);
    EXPECT_THAT(Elements(array), ElementsAre(2, 3, 0, 0, 9, 9));

    other.SetAtGrow(1, 7);
    // Appending an array to itself must double the elements it had before the call, giving 0, 7,
    // 0, 7.
    other.Append(other);
    array.InsertAt(1, other);
    EXPECT_THAT(Elements(array), ElementsAre(2, 0, 7, 0, 7, 3, 0, 0, 9, 9));
}

TEST(XArray, InsertedStringsShareOneBuffer) {
    XStringArray array;
    array.Add("last");
    array.InsertAt(0, "same", 3);
    EXPECT_THAT(Elements(array), ElementsAre("same", "same", "same", "last"));
    // Comparing the pointers, not the text, shows that the copies share storage.
    EXPECT_EQ(array.GetAt(0).GetString(), array.GetAt(2).GetString());
}

TEST(XList, LinksStayRightInBothDirections) {
    XStringList list(2), front;
    const auto c = list.InsertAfter(nullptr, "c");
    front.AddTail("b");
    front.AddHead("a");
    list.AddHead(front);
    list.InsertBefore(list.InsertAfter(c, "a"), "d");
    EXPECT_EQ(Walk(list), "abcda|adcba");
    // A search with a start position begins behind it, so this finds the second "a", at index 4.
    EXPECT_EQ(list.Find("a", list.Find("a")), list.FindIndex(4));
    EXPECT_EQ(list.FindIndex(5), nullptr);
    EXPECT_EQ(list.FindIndex(-1), nullptr);

    list.RemoveAt(c);
    EXPECT_STREQ(list.RemoveHead(), "a");
    EXPECT_STREQ(list.RemoveTail(), "a");
    // The list is both source and target, so the copy has to stop at the old tail.
    list.AddTail(list);
    EXPECT_EQ(Walk(list), "bdbd|dbdb");
    list.RemoveAll();
    list.AddTail("z");
    EXPECT_EQ(Walk(list), "z|z");
}

TEST(XMap, IteratesByBucketAndNewestFirst) {
    // The hash multiplies by 33 and adds the next character: 65 * 33 + 66 = 2211.
    EXPECT_EQ(XHashKey("AB"), 2211u);
    EXPECT_EQ(XHashKey("\xE9") % 17, 12u);

    XMapStringToString map;
    EXPECT_EQ(Keys(map), "");
    for (const char* key : {"A", "R", "D", "c"}) map[key] = key;  // All but D fall into bucket 14.
    // D has code 68, a multiple of the 17 buckets, so it is in bucket 0 and comes first. The other
    // three follow, newest first.
    EXPECT_EQ(Keys(map), "DcRA");
    EXPECT_TRUE(map.RemoveKey("R"));
    EXPECT_FALSE(map.RemoveKey("R"));
    // Resizing a filled map must keep its entries. With 101 buckets the keys fall into 65, 68 and
    // 99, hence the new order.
    map.InitHashTable(101);
    EXPECT_EQ(Keys(map), "ADc");
    XString value;
    EXPECT_TRUE(map.Lookup("c", value));
    EXPECT_STREQ(value, "c");
}

TEST(XMap, PointerKeysInOneBucketStayApart) {
    // The alignment makes the three addresses differ in their lowest four bits alone, so a lookup
    // has to compare the whole pointer and not just the bucket.
    alignas(16) char keys[3];
    XMapPtrToPtr map;
    map[&keys[0]] = &keys[1];
    map[&keys[1]] = &keys[0];
    EXPECT_EQ(map.GetValueAt(&keys[0]), &keys[1]);
    EXPECT_EQ(map.GetValueAt(&keys[2]), nullptr);
}

TEST(XFixedAlloc, HandsOutTheLowestElementFirstAndReusesFreedOnes) {
    XFixedAlloc pool(16, 2);
    auto* first = static_cast<char*>(pool.Alloc());
    EXPECT_EQ(pool.Alloc(), first + 16);
    // A block holds two elements, so this third one needs another block. Filling its 16 bytes
    // shows that the memory is usable.
    std::memset(pool.Alloc(), 0, 16);
    pool.Free(first);
    pool.Free(nullptr);
    EXPECT_EQ(pool.Alloc(), first);
}

}  // namespace
}  // namespace kest
