#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "storage/common/failure.h"
#include "storage/storebridge/plugin.h"

namespace kest::storebridge {
namespace {

/// Locked, unlike the rest: a record may be let go of on any thread, long after it was read.
struct LiveBlocks {
    std::mutex mutex;
    std::unordered_map<const void*, std::unique_ptr<uint8_t[]>> blocks;
};

}  // namespace

uint8_t* AllocateRecordMemory(size_t size) {
    auto block = std::make_unique<uint8_t[]>(size);
    uint8_t* const address = block.get();
    auto& live = storage::ProcessWide<LiveBlocks>();
    const std::lock_guard lock(live.mutex);
    live.blocks.emplace(address, std::move(block));
    return address;
}

bool UdaFreeRecordMemory(void* buffer) {
    auto& live = storage::ProcessWide<LiveBlocks>();
    const std::lock_guard lock(live.mutex);
    return live.blocks.erase(buffer) != 0;
}

}  // namespace kest::storebridge
