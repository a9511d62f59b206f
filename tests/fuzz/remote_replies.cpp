// A reply of the handheld to a remote call, as Farcall reads it. The first byte of an input picks
// the call, any of them; the simulated handheld answers it with the rest. The outputs have exactly
// the room that the call is given, so that the sanitizer sees a reply that would overrun them.

#include <functional>

#include "devlink/farcall/remote_call.h"
#include "devlink/farcall/ruz_remote_api.h"
#include "fuzz/fuzz_input.h"
#include "support/handheld/simulated_handheld.h"
#include "support/settable_clock.h"

namespace {

using namespace kest;
using namespace kest::farcall;

// Feeds an arbitrary reply to one remote call at a time and lets the client side unpack it into
// small fixed buffers. The table pairs the number of a call with a function that issues it through
// the API object, with constant arguments and a set of outputs made for that run. An input's first
// byte selects the entry, the remaining bytes become the handheld's reply under that entry's
// number, and only then is the call made. Seed writing walks the same table but keeps the
// handheld's own replies. One link, built on the first run, serves all inputs.
constexpr uint32_t kCapacity = 4;
// Sizes the identifier and specification arrays and is also passed as their count, so the two
// cannot drift apart.
constexpr uint16_t kFields = 2;

// Made anew for each call, because the calls write through pointers into it and a length changed
// by one must not become the room offered to the next. The capacity counts elements: four
// characters, or 8 bytes, in each text array, but 4 bytes in the data array.
struct Outputs {
    char16_t name[kCapacity]{};
    char16_t keyClass[kCapacity]{};
    uint8_t data[kCapacity]{};
    // These go in by address holding the room available, so they must start at the capacity of the
    // array they describe.
    uint32_t nameLength = kCapacity, classLength = kCapacity, dataLength = kCapacity;
    uint32_t type = 0, number = 0, other = 0;
    RemoteHandle handle = 0;
    FileTime time;
    CEGUID volume;
    CEOID oid = 1;
    // The same two identifiers recur in the record, seek and extractor calls below.
    CEPROPID ids[kFields] = {0x10003, 0x2001F};
    CEPROPSPEC specs[kFields] = {};
    int32_t rows = 0;
};

using Call = std::function<void(hlvCRuzRemoteAPI&, Outputs&)>;

// The storage calls are listed by bare number, so the named ones are converted to share one
// integer key with them.
constexpr int Number(RemoteCall call) { return static_cast<int>(call); }

/// Each call as the storage functions or the file exchange make it.
const std::pair<int, Call> kCalls[] = {
    // Files
    {Number(RemoteCall::CloseHandle), [](auto& api, auto&) { api.CloseHandle(1); }},
    {Number(RemoteCall::CopyFile), [](auto& api, auto&) { api.CopyFileW(u"\\a", u"\\b", true); }},
    {Number(RemoteCall::CreateDirectory), [](auto& api, auto&) { api.CreateDirectoryW(u"\\d"); }},
    {Number(RemoteCall::CreateFile), [](auto& api, auto&) { api.CreateFileW(u"\\a", 1, 0, 3, 0); }},
    {Number(RemoteCall::DeleteFile), [](auto& api, auto&) { api.DeleteFileW(u"\\a"); }},
    {Number(RemoteCall::FindClose), [](auto& api, auto&) { api.FindClose(1); }},
    {Number(RemoteCall::FindFirstFile),
     [](auto& api, auto&) {
         CE_FIND_DATA found;
         api.FindFirstFileW(u"\\*", &found);
     }},
    {Number(RemoteCall::FindNextFile),
     [](auto& api, auto&) {
         CE_FIND_DATA found;
         api.FindNextFileW(1, &found);
     }},
    {Number(RemoteCall::GetFileAttributes), [](auto& api, auto&) { api.GetFileAttributesW(u"\\a"); }},
    {Number(RemoteCall::GetFileSize), [](auto& api, auto& out) { api.GetFileSize(1, &out.number); }},
    {Number(RemoteCall::GetFileTime),
     [](auto& api, auto& out) { api.GetFileTime(1, &out.time, nullptr, &out.time); }},
    {Number(RemoteCall::MoveFile), [](auto& api, auto&) { api.MoveFileW(u"\\a", u"\\b"); }},
    {Number(RemoteCall::ReadFile),
     [](auto& api, auto& out) { api.ReadFile(1, out.data, kCapacity, &out.number); }},
    {Number(RemoteCall::RemoveDirectory), [](auto& api, auto&) { api.RemoveDirectoryW(u"\\d"); }},
    {Number(RemoteCall::SetEndOfFile), [](auto& api, auto&) { api.SetEndOfFile(1); }},
    {Number(RemoteCall::SetFileAttributes),
     [](auto& api, auto&) { api.SetFileAttributesW(u"\\a", 0x80); }},
    {Number(RemoteCall::SetFilePointer),
     [](auto& api, auto& out) {
         // As in Win32, this is the upper half of a 64-bit distance going in and of the new
         // position coming out. With 0 here and 5 as the lower half, the distance is 5.
         int32_t high = 0;
         api.SetFilePointer(1, 5, &high, 0);
         out.number = static_cast<uint32_t>(high);
     }},
    {Number(RemoteCall::SetFileTime),
     [](auto& api, auto& out) { api.SetFileTime(1, &out.time, nullptr, &out.time); }},
    {Number(RemoteCall::WriteFile),
     [](auto& api, auto& out) { api.WriteFile(1, out.data, kCapacity, &out.number); }},
    {Number(RemoteCall::GetSpecialFolderPath),
     [](auto& api, auto& out) { api.GetSpecialFolderPath(0x7005, kCapacity, out.name); }},
    {Number(RemoteCall::GetTempPath),
     [](auto& api, auto& out) { api.GetTempPathW(kCapacity, out.name); }},
    {Number(RemoteCall::GetDiskFreeSpaceEx),
     [](auto& api, auto&) {
         uint64_t free = 0, total = 0, totalFree = 0;
         api.GetDiskFreeSpaceExW(u"\\", &free, &total, &totalFree);
     }},
    // The registry
    {Number(RemoteCall::RegCloseKey), [](auto& api, auto&) { api.RegCloseKey(1); }},
    {Number(RemoteCall::RegCreateKeyEx),
     [](auto& api, auto& out) { api.RegCreateKeyExW(1, u"k", u"c", &out.handle, &out.number); }},
    {Number(RemoteCall::RegDeleteKey), [](auto& api, auto&) { api.RegDeleteKeyW(1, u"k"); }},
    {Number(RemoteCall::RegDeleteValue), [](auto& api, auto&) { api.RegDeleteValueW(1, u"v"); }},
    {Number(RemoteCall::RegEnumKeyEx),
     [](auto& api, auto& out) {
         // Two texts of variable length come back from this call, each with its own array and its
         // own length.
         api.RegEnumKeyExW(1, 0, out.name, &out.nameLength, out.keyClass, &out.classLength);
     }},
    {Number(RemoteCall::RegEnumValue),
     [](auto& api, auto& out) {
         // The name's length counts characters and the data's counts bytes. Both start at 4, which
         // stands for 8 bytes of name but 4 bytes of data.
         api.RegEnumValueW(1, 0, out.name, &out.nameLength, &out.type, out.data, &out.dataLength);
     }},
    {Number(RemoteCall::RegOpenKeyEx),
     [](auto& api, auto& out) { api.RegOpenKeyExW(1, u"k", &out.handle); }},
    {Number(RemoteCall::RegQueryInfoKey),
     [](auto& api, auto& out) {
         // Six separate numbers are returned, so each element is passed by its own address. The
         // class name is the one output here with a length.
         uint32_t counts[6] = {};
         api.RegQueryInfoKeyW(1, out.keyClass, &out.classLength, &counts[0], &counts[1],
                              &counts[2], &counts[3], &counts[4], &counts[5]);
     }},
    {Number(RemoteCall::RegQueryValueEx),
     [](auto& api, auto& out) {
         api.RegQueryValueExW(1, u"a", &out.type, out.data, &out.dataLength);
     }},
    {Number(RemoteCall::RegSetValueEx),
     [](auto& api, auto& out) { api.RegSetValueExW(1, u"a", 3, out.data, kCapacity); }},
    // The system
    {Number(RemoteCall::CreateProcess),
     [](auto& api, auto&) {
         PROCESS_INFORMATION process;
         api.CreateProcessW(u"\\a.exe", u"", 0, &process);
     }},
    {Number(RemoteCall::Invoke),
     [](auto& api, auto& out) {
         // This output is a byte container passed without a capacity, unlike the fixed arrays that
         // other calls fill.
         Bytes output;
         api.Invoke(u"any", u"Echo", kCapacity, out.data, &output);
     }},
    {Number(RemoteCall::GetDesktopDeviceCaps),
     [](auto& api, auto&) { api.GetDesktopDeviceCaps(10); }},
    {Number(RemoteCall::GetSystemMetrics), [](auto& api, auto&) { api.GetSystemMetrics(0); }},
    {Number(RemoteCall::GetStoreInformation),
     [](auto& api, auto&) {
         STORE_INFORMATION store;
         api.GetStoreInformation(&store);
     }},
    {Number(RemoteCall::GetSystemInfo),
     [](auto& api, auto&) {
         SYSTEM_INFO system;
         api.GetSystemInfo(&system);
     }},
    {Number(RemoteCall::GetSystemPowerStatusEx),
     [](auto& api, auto&) {
         SYSTEM_POWER_STATUS_EX power;
         api.GetSystemPowerStatusEx(&power, true);
     }},
    {Number(RemoteCall::GetVersionEx),
     [](auto& api, auto&) {
         OSVERSIONINFOW version{};
         api.GetVersionExW(&version);
     }},
    {Number(RemoteCall::GlobalMemoryStatus),
     [](auto& api, auto&) {
         MEMORYSTATUS memory;
         api.GlobalMemoryStatus(&memory);
     }},
    {Number(RemoteCall::GetGMTTime), [](auto& api, auto& out) { api.GetGMTTime(&out.time); }},
    {Number(RemoteCall::SetGMTTime), [](auto& api, auto& out) { api.SetGMTTime(&out.time); }},
    {Number(RemoteCall::GetTimeZoneTime),
     [](auto& api, auto&) {
         TIME_ZONE_INFORMATION zone;
         api.GetTimeZoneTime(&zone);
     }},
    {Number(RemoteCall::SetTimeZoneTime),
     [](auto& api, auto&) {
         const TIME_ZONE_INFORMATION zone{};
         api.SetTimeZoneTime(&zone);
     }},
    // Storage
    {100,
     [](auto& api, auto& out) {
         const CEVOLUMEOPTIONS options{};
         api.RuzMount(&out.volume, u"\\v.ruz", &options, 4);
     }},
    {101, [](auto& api, auto& out) { api.RuzUnmount(&out.volume); }},
    {102, [](auto& api, auto& out) { api.RuzFlush(&out.volume); }},
    {103, [](auto& api, auto& out) { api.RuzCreateSession(&out.volume); }},
    {104, [](auto& api, auto&) { api.RuzCloseHandle(1); }},
    {105, [](auto& api, auto& out) { api.RuzFindFirstDatabase(&out.volume, 0); }},
    {106, [](auto& api, auto& out) { api.RuzFindNextDatabase(1, &out.volume); }},
    {107,
     [](auto& api, auto& out) {
         CEOIDINFOEX info{};
         api.RuzOidGetInfo(&out.volume, 1, &info);
     }},
    {108,
     [](auto& api, auto& out) {
         // The specifications are still in their initial state here, since the outputs are new for
         // each call. Only call 117 gives them name buffers.
         const CEDBASEINFOEX info{};
         api.RuzCreateDatabase(&out.volume, &info, kFields, out.specs);
     }},
    {109,
     [](auto& api, auto& out) {
         const SORTORDERSPECEX sort{};
         api.RuzOpenDatabase(1, &out.volume, &out.oid, u"Points", &sort, 0, nullptr);
     }},
    {110,
     [](auto& api, auto&) {
         // The property value refers to this array by pointer, so it has to stay alive until the
         // call returns.
         char16_t text[] = u"a";
         const CEPROPVAL values[kFields] = {{0x10003, 0, 0, {.i32 = 9}},
                                            {0x2001F, 0, 0, {.text = text}}};
         api.RuzWriteRecordProps(1, 0, kFields, values);
     }},
    {111,
     [](auto& api, auto& out) {
         uint16_t count = 0;
         // The call takes the address of the buffer pointer as well as of the size. An array
         // cannot be passed that way, so a local pointer to it stands in, and the size beside it
         // states the room of 4 bytes.
         uint8_t* buffer = out.data;
         uint32_t size = kCapacity;
         api.RuzReadRecordProps(1, 0, &count, nullptr, &buffer, &size, nullptr);
     }},
    {112,
     [](auto& api, auto& out) {
         // The key travels as an integer that holds its address, so it must outlive the call and
         // cannot be a temporary inside the cast expression's operand.
         const CEPROPVAL key{0x10003, 0, 0, {.i32 = 9}};
         api.RuzSeekDatabase(1, kSeekValueFirstEqual, reinterpret_cast<uintptr_t>(&key), 1,
                             &out.number);
     }},
    {113, [](auto& api, auto&) { api.RuzBeginTransaction(1, 0); }},
    {114, [](auto& api, auto&) { api.RuzEndTransaction(1, 1); }},
    {115, [](auto& api, auto&) { api.RuzDeleteRecord(1, 7); }},
    {117,
     [](auto& api, auto& out) {
         uint16_t count = kFields;
         char16_t names[kFields][kCapacity] = {};
         // Points each specification at its own row of four characters and states that room. The
         // rows are local, so these pointers are good only until this function returns; neither
         // caller looks at the specifications afterwards.
         for (uint16_t i = 0; i < kFields; ++i) out.specs[i] = {.name = names[i], .nameLength = kCapacity};
         api.RuzGetDatabaseProps(1, &count, out.ids, out.specs);
     }},
    {118,
     [](auto& api, auto&) {
         BY_HANDLE_DB_INFORMATION info{};
         api.RuzGetDbInformation(1, &info);
     }},
    {120, [](auto& api, auto&) { api.RuzOpenStream(1, 0x30041, 1); }},
    {121,
     [](auto& api, auto& out) { api.RuzStreamRead(1, out.data, kCapacity, &out.number); }},
    {122,
     [](auto& api, auto& out) { api.RuzStreamWrite(1, out.data, kCapacity, &out.number); }},
    {123, [](auto& api, auto& out) { api.RuzStreamSeek(1, 2, 0, &out.number); }},
    {124, [](auto& api, auto&) { api.RuzStreamSetSize(1, 2); }},
    {125, [](auto& api, auto&) { api.RuzStreamSaveChanges(1); }},
    {126,
     [](auto& api, auto& out) {
         uint32_t size = kCapacity;
         api.RuzLoadFile(u"\\layout.bin", 1, out.data, &size);
     }},
    {127,
     [](auto& api, auto&) {
         // The two lists run in parallel and the final argument is their common length, so an
         // entry added to one needs a partner in the other and a higher count.
         const char16_t* const specifications[] = {u"spec"};
         const char16_t* const tables[] = {u"Tracks"};
         api.RuzActivateStorage(u"Filevault", specifications, tables, 1);
     }},
    {128, [](auto& api, auto&) { api.RuzRemoveChildren(1, u"Points", 7); }},
    {129, [](auto& api, auto& out) { api.RuzGetProviderCaps(1, &out.number); }},
    {130, [](auto& api, auto&) { api.RuzSetDependentDatabase(u"Points", u"Segments"); }},
    {131,
     [](auto& api, auto& out) {
         const int32_t properties[kFields] = {0x10003, 0x2001F};
         api.RuzCreateExtractor(1, &out.volume, 1, properties, kFields, 0);
     }},
    {132,
     [](auto& api, auto& out) {
         // The fetch has to come first, because the close names the same extractor.
         api.RuzExtractorFetch(1, out.data, kCapacity, &out.rows);
         api.RuzCloseExtractor(1);
     }},
};

// Members are built in the order declared, so the clock and the simulated handheld exist before
// the API object, and all three before the constructor's body initialises the connection. Nothing
// hands the handheld to the API object here, which makes that order easy to break unnoticed.
// Destruction runs the other way, API object first.
struct Link {
    Link() { api.RapiInit(); }
    test::SettableClock clock;
    test::SimulatedHandheld handheld;
    hlvCRuzRemoteAPI api;
};

/// Seeds of the simulated handheld's own replies: for each call its index, then the reply.
void WriteSeedsIfAsked(Link& link) {
    if (!fuzz::SeedsAsked()) return;
    for (size_t index = 0; index < std::size(kCalls); ++index) {
        const auto& [number, call] = kCalls[index];
        Outputs outputs;
        call(link.api, outputs);
        // The seed starts with the table index, not the call number, because the fuzz entry point
        // selects by index. Call 100 is at index 45, so its seed begins with byte 45 while its
        // file is named call_100.bin. The index must fit in one byte, which limits the table to
        // 256 entries.
        Bytes seed{static_cast<uint8_t>(index)};
        // Taken after the call has run, since it is the reply to that call that is wanted.
        const Bytes reply = link.handheld.LastReply();
        seed.insert(seed.end(), reply.begin(), reply.end());
        fuzz::WriteSeed("call_" + std::to_string(number) + ".bin", seed);
    }
    fuzz::EndAfterSeeds();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Kept for the whole process, so whatever state one input leaves in the link is there for the
    // next.
    static Link link;
    // A static initialiser runs once, which makes seed writing happen on the first input only,
    // after the link is built. The comma expression discards the void result and yields true.
    static const bool seeded = (WriteSeedsIfAsked(link), true);
    // An empty input has no byte to choose a call, and its size less one would wrap round to a
    // huge length.
    if (size == 0 || !seeded) return 0;
    // The remainder makes any byte a valid choice. With 76 entries, byte 121 gives 45, which is
    // call 100. Inserting or reordering entries changes which call a stored input reaches.
    const auto& [number, call] = kCalls[data[0] % std::size(kCalls)];
    // Must precede the call, which would otherwise get the handheld's own reply. An input of one
    // byte sets an empty reply.
    link.handheld.ReplaceReply(number, {data + 1, size - 1});
    Outputs outputs;
    call(link.api, outputs);
    return 0;
}
