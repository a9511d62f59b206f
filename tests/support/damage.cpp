/*
 * Makes damaged copies of good input and hands each to a check. The generator starts from a fixed
 * seed in each series, and PickPosition chooses where the damage goes. Both series stop once the
 * running test has a failure.
 */
#include "support/damage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>

namespace kest::test {
namespace {

constexpr uint32_t kSeed = 20070615;
constexpr size_t kHeaderSize = 1024;

using Random = std::mt19937;

size_t PickPosition(Random& random, size_t size) {
    // `size` must not be zero. Half the draws stay in the first 1024 bytes: with 10240 bytes,
    // about 55 of 100 positions fall there.
    const bool inHeader = random() % 2 == 0;
    return random() % (inHeader ? std::min(size, kHeaderSize) : size);
}

std::string ChangeBytes(Random& random, Bytes& bytes) {
    std::string description = "changed at";
    for (size_t n = 1 + random() % 3; n > 0; --n) {
        const size_t position = PickPosition(random, bytes.size());
        // The mask is 1 to 255, never 0, so each step alters its byte.
        bytes[position] ^= static_cast<uint8_t>(1 + random() % 255);
        description += " " + std::to_string(position);
    }
    return description;
}

/// The values that make a count or an offset zero, negative or huge.
std::string OverwriteWord(Random& random, Bytes& bytes) {
    constexpr uint8_t kWords[][4] = {{0, 0, 0, 0},
                                     {0xFF, 0xFF, 0xFF, 0xFF},
                                     {0xFF, 0xFF, 0xFF, 0x7F},
                                     {0, 0, 0, 0x80},
                                     {0x7F, 0xFF, 0xFF, 0xFF}};
    const size_t word = random() % std::size(kWords);
    size_t position = PickPosition(random, bytes.size());
    // Half the time the position is rounded down to a multiple of 4, such as 1027 to 1024, where a
    // field is likely to start.
    if (random() % 2 == 0) position -= position % 4;
    // Clipped at the end: at position 8 of 10 bytes, only two are written.
    std::copy_n(kWords[word], std::min<size_t>(4, bytes.size() - position),
                bytes.data() + position);
    return "extreme value " + std::to_string(word) + " at " + std::to_string(position);
}

}  // namespace

void ForEachTruncation(ByteSpan good, const DamageCheck& check, size_t count) {
    if (good.empty()) return;
    Random random(kSeed);
    std::set<size_t> lengths{0, good.size() - 1};
    // There are only good.size() different lengths, so without the smaller limit the loop might
    // never end.
    while (lengths.size() < std::min(count, good.size()))
        lengths.insert(PickPosition(random, good.size()));

    for (const size_t length : lengths) {
        SCOPED_TRACE("cut to " + std::to_string(length) + " of " + std::to_string(good.size()) +
                     " bytes");
        check(ToBytes(good.first(length)));
        if (testing::Test::HasFailure()) return;
    }
}

void ForEachCorruption(ByteSpan good, const DamageCheck& check, size_t count) {
    Random random(kSeed);
    for (size_t i = 0; i < count && !good.empty() && !testing::Test::HasFailure(); ++i) {
        Bytes damaged = ToBytes(good);
        // The argument does the damage as well as describing it, so the trace cannot be removed
        // alone.
        SCOPED_TRACE(i % 2 == 0 ? ChangeBytes(random, damaged) : OverwriteWord(random, damaged));
        if (!std::ranges::equal(damaged, good)) check(damaged);
    }
}

void ForEachDamage(ByteSpan good, const DamageCheck& check, size_t count) {
    ForEachTruncation(good, check, count / 3);
    // With 450 this gives 150 truncations and 300 corruptions.
    ForEachCorruption(good, check, count - count / 3);
}

}  // namespace kest::test
