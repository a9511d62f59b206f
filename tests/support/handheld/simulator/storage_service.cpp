/*
 * Carries out storage requests: Serve picks a method by call number and selector, and the method
 * takes its arguments from an ArgumentReader, calls the matching Uda function and writes the reply
 * through a ResultWriter. Arguments carry no names on the wire, so the order of the reads is the
 * format. C++ leaves the order of evaluation within a call open, which is why an engine call
 * contains at most one read. Handles and mounts that succeed are noted in two members, from which
 * CloseAll releases what the PC left open.
 */
#include "support/handheld/simulator/storage_service.h"

#include <algorithm>
#include <map>

#include "platform/base/last_error.h"
#include "platform/base/text_encoding.h"
#include "storage/storebridge/storebridge.h"

namespace kest::test::handheld {

namespace {

using namespace storebridge;

/// What is left of a frame behind the other blocks of a reply.
constexpr uint32_t kMaxData = 131000;
// A mask of the seek types whose value is an array of properties; for the other types Seek takes
// the value as a plain number.
constexpr uint32_t kKeyedSeeks = 0x6F0;

// Passes a null argument of the PC on to the engine as null. The pointer leads into the caller's
// variable, so the engine's changes show up there and can go into the reply.
template <class T>
T* OrNull(std::optional<T>& value) {
    return value ? &*value : nullptr;
}

template <class T>
T* OrNull(std::vector<T>& values) {
    // The data() of an empty vector need not be null, hence the explicit test.
    return values.empty() ? nullptr : values.data();
}

}  // namespace

// The table needs both numbers: call 132 fetches from an extractor with selector 33 and closes it
// with selector 34.
bool StorageService::Serve(uint8_t call, ByteSpan request, ByteWriter& reply) {
    using Method = void (StorageService::*)(ArgumentReader&, ResultWriter&);
    // By call number and selector.
    static const std::map<std::pair<uint8_t, uint32_t>, Method> calls = {
        {{100, 1}, &StorageService::Mount},
        {{101, 3}, &StorageService::Unmount},
        {{102, 4}, &StorageService::Flush},
        {{103, 5}, &StorageService::CreateSession},
        {{104, 6}, &StorageService::CloseHandle},
        {{105, 7}, &StorageService::FindFirstDatabase},
        {{106, 8}, &StorageService::FindNextDatabase},
        {{107, 9}, &StorageService::OidGetInfo},
        {{108, 10}, &StorageService::CreateDatabase},
        {{109, 11}, &StorageService::OpenDatabase},
        {{110, 12}, &StorageService::WriteRecord},
        {{111, 13}, &StorageService::ReadRecord},
        {{112, 14}, &StorageService::Seek},
        {{113, 15}, &StorageService::BeginTransaction},
        {{114, 16}, &StorageService::EndTransaction},
        {{115, 17}, &StorageService::DeleteRecord},
        {{117, 19}, &StorageService::GetDatabaseProps},
        {{118, 20}, &StorageService::GetDbInformation},
        {{120, 26}, &StorageService::OpenStream},
        {{121, 27}, &StorageService::StreamRead},
        {{122, 28}, &StorageService::StreamWrite},
        {{123, 30}, &StorageService::StreamSeek},
        {{124, 29}, &StorageService::StreamSetSize},
        {{125, 31}, &StorageService::StreamSaveChanges},
        {{126, 21}, &StorageService::LoadFile},
        {{127, 22}, &StorageService::ActivateStorage},
        {{128, 23}, &StorageService::RemoveChildren},
        {{129, 24}, &StorageService::GetProviderCaps},
        {{130, 25}, &StorageService::SetDependentDatabase},
        {{131, 32}, &StorageService::CreateExtractor},
        {{132, 33}, &StorageService::ExtractorFetch},
        {{132, 34}, &StorageService::CloseExtractor},
    };
    ArgumentReader in(request);
    // Reading the selector moves the reader on, so the methods start at their first argument.
    const auto method = calls.find({call, in.Word()});
    // An unknown call leaves before the reply and the last error are touched.
    if (method == calls.end()) return false;
    ResultWriter out(reply);
    // Cleared first, so that an error left by an earlier call is not reported for this one.
    SetLastError(kErrorSuccess);
    (this->*method->second)(in, out);
    return true;
}

// Handles go before volumes, since sessions, databases and streams depend on a mounted volume. The
// exchange empties each member before its loop, so a second call finds nothing to release.
void StorageService::CloseAll() {
    for (const CeHandle handle : std::exchange(m_handles, {})) UdaCloseHandle(handle);
    for (const CEGUID& volume : std::exchange(m_mounts, {})) UdaUnmount(&volume);
}

// Mount and LoadFile skip the engine when this is empty, so the error that the sandbox set is the
// one that reaches the reply.
std::u16string StorageService::HostPath(const char16_t* devicePath) const {
    return HostNameToUtf16(m_sandbox.Resolve(ViewOrEmpty(devicePath)).native());
}

// The engine's two signs of failure, 0 and kInvalidCeHandle, become one on the wire. A valid
// handle is noted for CloseAll before it is sent.
void StorageService::WriteHandle(ResultWriter& out, CeHandle handle) {
    if (handle == 0) handle = kInvalidCeHandle;
    if (handle != kInvalidCeHandle) m_handles.insert(handle);
    out.Outcome(handle, kInvalidCeHandle);
}

// The reply is built by hand because it has the result before the error, the reverse of Outcome,
// and ends with the volume's identifier. That block is written after a failure too, so the layout
// stays the same.
void StorageService::Mount(ArgumentReader& in, ResultWriter& out) {
    const std::u16string path = HostPath(in.Text());
    auto options = in.Struct<CEVOLUMEOPTIONS>();
    CEGUID volume;
    const bool mounted =
        !path.empty() && UdaMountEx(nullptr, &volume, path.c_str(), OrNull(options), in.Word());
    if (mounted) m_mounts.insert(volume);
    // Widened from bool, because a block is as long as the type of its value and this one has to
    // be four bytes.
    out.Value<uint32_t>(mounted);
    out.Value(mounted ? kErrorSuccess : GetLastError());
    out.Block(volume.bytes);
}

void StorageService::Unmount(ArgumentReader& in, ResultWriter& out) {
    const CEGUID volume = in.Volume();
    // Takes out a single entry, where erase by key would drop all equal ones. A volume mounted
    // twice and unmounted once thus remains noted once for CloseAll.
    m_mounts.extract(volume);
    // The fault is asked for after a real unmount, so the volume is already released when the PC
    // is told of the failure.
    bool unmounted = UdaUnmount(&volume);
    // A card that fails as the volume writes the last of its changes.
    if (unmounted && m_faults.Fire("fail-unmount")) unmounted = FailWith(kErrorIoDevice);
    out.Outcome(unmounted);
}

void StorageService::Flush(ArgumentReader& in, ResultWriter& out) {
    const CEGUID volume = in.Volume();
    out.Outcome(UdaFlush(&volume));
}

void StorageService::CreateSession(ArgumentReader& in, ResultWriter& out) {
    const CEGUID volume = in.Volume();
    WriteHandle(out, UdaCreateSession(&volume));
}

// The handle is forgotten before it is closed, so that CloseAll does not close it a second time.
void StorageService::CloseHandle(ArgumentReader& in, ResultWriter& out) {
    const CeHandle handle = in.Word();
    m_handles.erase(handle);
    out.Outcome(UdaCloseHandle(handle));
}

void StorageService::FindFirstDatabase(ArgumentReader& in, ResultWriter& out) {
    const CEGUID volume = in.Volume();
    WriteHandle(out, UdaFindFirstDatabase(&volume, in.Word()));
}

// The handle comes back in the outcome's place as an object identifier, with the volume behind it
// whether or not one was found.
void StorageService::FindNextDatabase(ArgumentReader& in, ResultWriter& out) {
    CEGUID volume;
    out.Outcome(UdaFindNextDatabase(in.Word(), &volume));
    out.Block(volume.bytes);
}

// The PC's structure is both input and output: it is decoded, handed to the engine and sent back.
// For a null argument the engine gets null and the reply carries a default structure, which keeps
// its layout fixed.
void StorageService::OidGetInfo(ArgumentReader& in, ResultWriter& out) {
    const CEGUID volume = in.Volume();
    const CEOID oid = in.Word();
    auto info = in.Struct<CEOIDINFOEX>();
    out.Outcome(UdaOidGetInfo(&volume, oid, OrNull(info)));
    out.Struct(info.value_or(CEOIDINFOEX()));
}

void StorageService::CreateDatabase(ArgumentReader& in, ResultWriter& out) {
    const CEGUID volume = in.Volume();
    auto info = in.Struct<CEDBASEINFOEX>();
    in.Word();  // The array has its own count.
    const std::vector<CEPROPSPEC> specs = in.Specs();
    // The names in the specs point into texts held by the reader, which outlives this call.
    out.Outcome(UdaCreateDatabase(&volume, OrNull(info), static_cast<uint32_t>(specs.size()),
                                  specs.data()));
}

void StorageService::OpenDatabase(ArgumentReader& in, ResultWriter& out) {
    const CeHandle session = in.Word();
    const CEGUID volume = in.Volume();
    // In and out: the engine gets its address, and the value it holds afterwards follows the
    // handle in the reply.
    CEOID oid = in.Word();
    const char16_t* const name = in.Text();
    auto sort = in.Struct<SORTORDERSPECEX>();
    WriteHandle(out,
                UdaOpenDatabase(session, &volume, &oid, name, OrNull(sort), in.Word(), nullptr));
    out.Value(oid);
}

void StorageService::WriteRecord(ArgumentReader& in, ResultWriter& out) {
    const CeHandle database = in.Word();
    const CEOID record = in.Word();
    in.Word();  // The array has its own count.
    // Strings point into the reader and blobs into the request itself, so both must stay alive
    // until the engine has the record.
    const std::vector<CEPROPVAL> values = in.Values();
    out.Outcome(
        UdaWriteRecordProps(database, record, static_cast<uint16_t>(values.size()), values.data()));
}

// Reads in two passes: the first, without a buffer, learns the size, and the second fetches the
// record if it may be sent. A record that is too large still has its identifier, count and size
// reported, but no values.
void StorageService::ReadRecord(ArgumentReader& in, ResultWriter& out) {
    const CeHandle database = in.Word();
    const bool mayGrow = in.Word() & kReadAllowRealloc;
    const std::optional<uint32_t> wanted = in.OptionalWord();
    // Without a count the request has no list of properties either, so nothing may be read for it.
    std::vector<CEPROPID> ids = wanted ? in.Numbers<CEPROPID>() : std::vector<CEPROPID>();
    // A list decides the count by its own length: three identifiers give 3, whatever number was
    // announced. The announced number counts when the list is empty.
    auto count = static_cast<uint16_t>(ids.empty() ? wanted.value_or(0) : ids.size());
    const uint32_t capacity = in.Word();

    // First only the size: a record that the PC has no room for must not move the cursor.
    uint32_t size = 0;
    CEOID oid = UdaReadRecord(database, 0, &count, OrNull(ids), nullptr, &size, nullptr);
    // With a size of 500 and a capacity of 200 the buffer stays empty, and the second read is
    // skipped, unless the PC allows its buffer to grow.
    Bytes record(oid != 0 && (size <= capacity || mayGrow) ? size : 0);
    uint8_t* buffer = record.data();
    if (buffer) oid = UdaReadRecord(database, 0, &count, OrNull(ids), &buffer, &size, nullptr);

    out.Outcome(oid);
    out.Value(count);
    // The engine counts its in-memory CEPROPVAL for each value, the PC the wire form. If these
    // took 24 and 16 bytes, three values would turn a size of 172 into 172 - 3 * 8 = 148.
    out.Value<uint32_t>(oid != 0 ? size - count * (sizeof(CEPROPVAL) - CEPROPVAL::kWireSize) : 0);
    // The engine puts the array of values at the start of the buffer, with their strings and blobs
    // behind it. After a failed read an empty array is written.
    out.Values(
        {reinterpret_cast<const CEPROPVAL*>(buffer), buffer && oid != 0 ? count : size_t{0}});
}

void StorageService::Seek(ArgumentReader& in, ResultWriter& out) {
    const CeHandle database = in.Word();
    const uint32_t type = in.Word();
    // The word is read before the type is tested, so it is consumed for the seeks without keys as
    // well.
    const bool hasKeys = in.Word() != 0 && (type & kKeyedSeeks);
    const std::vector<CEPROPVAL> keys = hasKeys ? in.Values() : std::vector<CEPROPVAL>();
    // For a keyed seek the engine takes the address of the array as a number, so `keys` has to
    // live until the call is over.
    const uintptr_t value = hasKeys ? reinterpret_cast<uintptr_t>(keys.data()) : in.Word();
    std::optional<uint32_t> index = in.OptionalWord();
    out.Outcome(
        UdaSeekDatabase(database, type, value, static_cast<uint16_t>(keys.size()), OrNull(index)));
    // A null index is passed on as null and answered with 0.
    out.Value(index.value_or(0));
}

void StorageService::BeginTransaction(ArgumentReader& in, ResultWriter& out) {
    const CeHandle session = in.Word();
    out.Outcome(UdaBeginTransaction(session, in.Word()));
}

void StorageService::EndTransaction(ArgumentReader& in, ResultWriter& out) {
    const CeHandle session = in.Word();
    out.Outcome(UdaEndTransaction(session, in.Word()));
}

void StorageService::DeleteRecord(ArgumentReader& in, ResultWriter& out) {
    const CeHandle database = in.Word();
    out.Outcome(UdaDeleteRecord(database, in.Word()));
}

void StorageService::GetDatabaseProps(ArgumentReader& in, ResultWriter& out) {
    const CeHandle database = in.Word();
    in.Word();  // The arrays have their own counts.
    std::vector<CEPROPID> ids = in.Numbers<CEPROPID>();
    std::vector<CEPROPSPEC> specs = in.Specs();
    // One count serves both arrays, so they must be equally long. Two identifiers beside five
    // specs are filled up with zeros to five; an empty list stays empty and is passed as null.
    if (!ids.empty()) ids.resize(specs.size());
    auto count = static_cast<uint16_t>(specs.size());
    const bool described = UdaGetDatabaseProps(database, &count, OrNull(ids), OrNull(specs));
    out.Outcome(described);
    out.Value(count);
    // The count may exceed the room given: with a count of 8 and five specs, the reply says 8 and
    // carries five.
    out.Specs(std::span(specs).first(described ? std::min<size_t>(count, specs.size()) : 0));
}

void StorageService::GetDbInformation(ArgumentReader& in, ResultWriter& out) {
    const CeHandle database = in.Word();
    auto info = in.Struct<BY_HANDLE_DB_INFORMATION>();
    out.Outcome(UdaGetDbInformation(database, OrNull(info)));
    out.Struct(info.value_or(BY_HANDLE_DB_INFORMATION()));
}

void StorageService::OpenStream(ArgumentReader& in, ResultWriter& out) {
    const CeHandle database = in.Word();
    const CEPROPID property = in.Word();
    WriteHandle(out, UdaOpenStream(database, property, in.Word()));
}

void StorageService::StreamRead(ArgumentReader& in, ResultWriter& out) {
    const CeHandle stream = in.Word();
    // The size of the block tells how much the PC wants, and its content is ignored. A wish for
    // 200000 bytes is cut to 131000 so that the reply fits a frame.
    Bytes bytes(std::min<size_t>(in.Block().size(), kMaxData));
    uint32_t count = 0;
    out.Outcome(UdaStreamRead(stream, bytes.data(), static_cast<uint32_t>(bytes.size()), &count));
    out.Value(count);
    out.Block({bytes.data(), count});
}

void StorageService::StreamWrite(ArgumentReader& in, ResultWriter& out) {
    const CeHandle stream = in.Word();
    const ByteSpan bytes = in.Block();
    uint32_t count = 0;
    out.Outcome(UdaStreamWrite(stream, bytes.data(), static_cast<uint32_t>(bytes.size()), &count));
    out.Value(count);
}

void StorageService::StreamSeek(ArgumentReader& in, ResultWriter& out) {
    const CeHandle stream = in.Word();
    // Signed, so that a stream can be sought backwards: the word 0xFFFFFFFC is a distance of -4.
    const auto distance = static_cast<int32_t>(in.Word());
    uint32_t position = 0;
    out.Outcome(UdaStreamSeek(stream, distance, in.Word(), &position));
    out.Value(position);
}

void StorageService::StreamSetSize(ArgumentReader& in, ResultWriter& out) {
    const CeHandle stream = in.Word();
    out.Outcome(UdaStreamSetSize(stream, in.Word()));
}

void StorageService::StreamSaveChanges(ArgumentReader& in, ResultWriter& out) {
    out.Outcome(UdaStreamSaveChanges(in.Word()));
}

// The incoming block again stands for the room at the PC. The size goes out after a failure too,
// while the data is then left empty.
void StorageService::LoadFile(ArgumentReader& in, ResultWriter& out) {
    const std::u16string path = HostPath(in.Text());
    const uint32_t shareMode = in.Word();
    Bytes bytes(in.Block().size());
    auto size = static_cast<uint32_t>(bytes.size());
    const bool loaded = !path.empty() && UdaLoadFile(path.c_str(), shareMode, OrNull(bytes), &size);
    out.Outcome(loaded);
    out.Block({bytes.data(), loaded ? size : 0});
    out.Value(size);
}

void StorageService::ActivateStorage(ArgumentReader& in, ResultWriter& out) {
    // A braced list is evaluated from left to right, so the three texts are read in wire order,
    // which function arguments would not guarantee.
    const char16_t* const texts[] = {in.Text(), in.Text(), in.Text()};
    // The second and third text are passed as arrays of one entry each, so a count above 1 would
    // make the engine read past them.
    out.Outcome(UdaActivateStorage(texts[0], &texts[1], &texts[2], std::min(in.Word(), 1u)));
}

void StorageService::RemoveChildren(ArgumentReader& in, ResultWriter& out) {
    const CeHandle session = in.Word();
    const char16_t* const table = in.Text();
    out.Outcome(UdaRemoveChildren(session, 0, table, in.Word()));
}

void StorageService::GetProviderCaps(ArgumentReader& in, ResultWriter& out) {
    uint32_t caps = 0;
    out.Outcome(UdaGetProviderCaps(in.Word(), &caps));
    out.Value(caps);
}

void StorageService::SetDependentDatabase(ArgumentReader& in, ResultWriter& out) {
    const char16_t* const table = in.Text();
    out.Outcome(UdaSetDependentDatabase(table, in.Text()));
}

void StorageService::CreateExtractor(ArgumentReader& in, ResultWriter& out) {
    const CeHandle session = in.Word();
    const CEGUID volume = in.Volume();
    const CEOID database = in.Word();
    // The field numbers come before their separate count, which has to be skipped to reach the
    // format.
    const std::vector<int32_t> fields = in.Numbers<int32_t>();
    in.Word();  // The array has its own count.
    WriteHandle(out, UdaCreateExtractor(session, &volume, database, fields.data(),
                                        static_cast<int32_t>(fields.size()),
                                        static_cast<UDA_EXTRACT_FORMAT>(in.Word())));
}

void StorageService::ExtractorFetch(ArgumentReader& in, ResultWriter& out) {
    const CeHandle extractor = in.Word();
    Bytes bytes(std::min(in.Word(), kMaxData));
    int32_t rows = 0;
    const auto result =
        UdaExtractorFetch(extractor, bytes.data(), static_cast<int32_t>(bytes.size()), &rows);
    // Outcome does not fit here: failure is one value of an enumeration, and the result itself
    // goes last.
    out.Value(result == UDA_EXTRACT_RESULT::Failed ? GetLastError() : kErrorSuccess);
    // The engine reports rows and no byte count, so the whole buffer is sent as soon as there is a
    // row.
    out.Block(rows > 0 ? ByteSpan(bytes) : ByteSpan());
    out.Value(rows);
    out.Value(static_cast<int32_t>(result));
}

// Extractors have a closing function of their own, but are noted among the other handles and must
// be forgotten here as well.
void StorageService::CloseExtractor(ArgumentReader& in, ResultWriter& out) {
    const CeHandle extractor = in.Word();
    m_handles.erase(extractor);
    out.Outcome(UdaCloseExtractor(extractor));
}

}  // namespace kest::test::handheld
