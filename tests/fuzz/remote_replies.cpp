// A reply of the handheld to a remote call, as Farcall reads it. The first byte of an input picks
// the call; the simulated handheld answers it with the rest. The outputs have exactly the room
// that the call is given, so that the sanitizer sees a reply that would overrun them.

#include <functional>

#include "devlink/farcall/ruz_remote_api.h"
#include "support/handheld/simulated_handheld.h"
#include "support/settable_clock.h"

namespace {

using namespace kest;
using namespace kest::farcall;

constexpr uint32_t kCapacity = 4;
constexpr int kReadRecordProps = 111;

struct Outputs {
    char16_t name[kCapacity]{};
    char16_t keyClass[kCapacity]{};
    uint8_t data[kCapacity]{};
    uint32_t nameLength = kCapacity, classLength = kCapacity, dataLength = kCapacity, type = 0;
};

using Call = std::function<void(hlvCRuzRemoteAPI&, Outputs&)>;

const std::pair<int, Call> kCalls[] = {
    {8,
     [](auto& api, auto&) {
         CE_FIND_DATA found;
         api.FindFirstFileW(u"\\*", &found);
     }},
    {12, [](auto& api, auto&) { api.GetFileSize(1, nullptr); }},
    {13,
     [](auto& api, auto&) {
         FileTime time;
         api.GetFileTime(1, &time, &time, &time);
     }},
    {15, [](auto& api, auto& out) { api.GetSpecialFolderPath(0x7005, kCapacity, out.name); }},
    {16,
     [](auto& api, auto&) {
         STORE_INFORMATION store;
         api.GetStoreInformation(&store);
     }},
    {21,
     [](auto& api, auto&) {
         OSVERSIONINFOW version{};
         api.GetVersionExW(&version);
     }},
    {28,
     [](auto& api, auto& out) {
         uint32_t read;
         api.ReadFile(1, out.data, kCapacity, &read);
     }},
    {39,
     [](auto& api, auto& out) {
         api.RegEnumKeyExW(1, 0, out.name, &out.nameLength, out.keyClass, &out.classLength);
     }},
    {40,
     [](auto& api, auto& out) {
         api.RegEnumValueW(1, 0, out.name, &out.nameLength, &out.type, out.data, &out.dataLength);
     }},
    {43, [](auto& api,
            auto& out) { api.RegQueryValueExW(1, u"a", &out.type, out.data, &out.dataLength); }},
    {49,
     [](auto& api, auto&) {
         Bytes output;
         api.Invoke(u"any", u"Echo", 0, nullptr, &output);
     }},
    {50,
     [](auto& api, auto&) {
         uint64_t free = 0, total = 0, totalFree = 0;
         api.GetDiskFreeSpaceExW(u"\\", &free, &total, &totalFree);
     }},
    {kReadRecordProps,
     [](auto& api, auto& out) {
         uint16_t count = 0;
         uint8_t* buffer = out.data;
         uint32_t size = kCapacity;
         api.RuzReadRecordProps(1, 0, &count, nullptr, &buffer, &size, nullptr);
     }},
};

struct Link {
    Link() { api.RapiInit(); }
    test::SettableClock clock;
    test::SimulatedHandheld handheld;
    hlvCRuzRemoteAPI api;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Link link;
    if (size == 0) return 0;
    const auto& [number, call] = kCalls[data[0] % std::size(kCalls)];
    link.handheld.ReplaceReply(number, {data + 1, size - 1});
    Outputs outputs;
    call(link.api, outputs);
    return 0;
}
