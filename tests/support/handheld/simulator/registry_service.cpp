#include "support/handheld/simulator/registry_service.h"

namespace kest::test::handheld {

namespace {

constexpr uint32_t kFirstRoot = 0x80000000;
constexpr uint32_t kNavigationRoot = 0x88000000;
constexpr uint32_t kTextType = 1;
constexpr uint32_t kCreatedNewKey = 1;
constexpr uint32_t kOpenedExistingKey = 2;

/// Notes `error` unless `condition` holds or there is an earlier one.
void Expect(bool condition, uint32_t error) {
    if (!condition && GetLastError() == kErrorSuccess) SetLastError(error);
}

template <class Map>
typename Map::value_type EntryAt(const Map& map, uint32_t index) {
    Expect(index < map.size(), kErrorNoMoreItems);
    return index < map.size() ? *std::next(map.begin(), index) : typename Map::value_type();
}

void WriteSizes(ByteWriter& out, std::initializer_list<size_t> sizes) {
    for (const size_t size : sizes) out.WriteU32(static_cast<uint32_t>(size));
}

void WriteData(ByteWriter& out, Bytes data, uint32_t capacity) {
    data.resize(capacity);
    out.WriteBytes(data);
}

}  // namespace

RegistryService::RegistryService() {
    for (const uint32_t root :
         {kFirstRoot, kFirstRoot + 1, kFirstRoot + 2, kFirstRoot + 3, kNavigationRoot})
        m_handles[root] = std::make_shared<Key>();
    for (const auto& [name, text] : std::map<std::u16string, std::u16string>{
             {u"SchemaName", u"layout.bin"}, {u"VolumeName", u"navigation.ruz"}}) {
        ByteWriter data;
        data.WriteZeroTerminatedUtf16(text);
        m_handles[kNavigationRoot]->values[name] = {kTextType, data.Take()};
    }
}

bool RegistryService::Serve(uint8_t call, ByteReader& in, ByteWriter& out) {
    static const CallTable<RegistryService> calls = {
        {35, &RegistryService::CloseKey},   {36, &RegistryService::CreateKey},
        {37, &RegistryService::DeleteKey},  {38, &RegistryService::DeleteValue},
        {39, &RegistryService::EnumKey},    {40, &RegistryService::EnumValue},
        {41, &RegistryService::OpenKey},    {42, &RegistryService::QueryInfoKey},
        {43, &RegistryService::QueryValue}, {44, &RegistryService::SetValue},
    };
    return Dispatch(*this, calls, call, in, out);
}

std::shared_ptr<RegistryService::Key> RegistryService::ReadKey(ByteReader& in) {
    const auto found = m_handles.find(in.ReadU32());
    Expect(found != m_handles.end(), kErrorInvalidHandle);
    return found != m_handles.end() ? found->second : std::make_shared<Key>();
}

std::shared_ptr<RegistryService::Key> RegistryService::Descend(std::shared_ptr<Key> key,
                                                               std::u16string_view path,
                                                               bool create) {
    if (!key || path.empty()) return key;
    const std::u16string name(path.substr(0, path.find(u'\\')));
    if (!key->subkeys.contains(name)) {
        if (!create) return nullptr;
        key->subkeys[name] = std::make_shared<Key>();
    }
    return Descend(key->subkeys[name], path.substr(std::min(name.size() + 1, path.size())), create);
}

uint32_t RegistryService::Open(std::shared_ptr<Key> key) {
    Expect(key != nullptr, kErrorFileNotFound);
    if (GetLastError() != kErrorSuccess) return 0;
    m_handles[++m_lastHandle] = std::move(key);
    return m_lastHandle;
}

void RegistryService::CloseKey(ByteReader& in, ByteWriter& out) {
    const uint32_t handle = in.ReadU32();
    Expect(handle >= kFirstRoot || m_handles.erase(handle), kErrorInvalidHandle);
    WriteError(out);
}

void RegistryService::CreateKey(ByteReader& in, ByteWriter& out) {
    const auto parent = ReadKey(in);
    const std::u16string path = in.ReadZeroTerminatedUtf16();
    const bool isNew = !Descend(parent, path, false);
    const auto key = Descend(parent, path, true);
    if (isNew) key->keyClass = in.ReadZeroTerminatedUtf16();
    WriteError(out);
    out.WriteU32(Open(key));
    out.WriteU32(isNew ? kCreatedNewKey : kOpenedExistingKey);
}

void RegistryService::DeleteKey(ByteReader& in, ByteWriter& out) {
    const auto key = ReadKey(in);
    const std::u16string path = in.ReadZeroTerminatedUtf16();
    const size_t name = path.rfind(u'\\') + 1;
    const auto parent = Descend(key, path.substr(0, name), false);
    Expect(parent && parent->subkeys.erase(path.substr(name)), kErrorFileNotFound);
    WriteError(out);
}

void RegistryService::DeleteValue(ByteReader& in, ByteWriter& out) {
    const auto key = ReadKey(in);
    Expect(key->values.erase(in.ReadZeroTerminatedUtf16()), kErrorFileNotFound);
    WriteError(out);
}

void RegistryService::EnumKey(ByteReader& in, ByteWriter& out) {
    const auto key = ReadKey(in);
    const auto [name, subkey] = EntryAt(key->subkeys, in.ReadU32());
    const uint32_t nameCapacity = ReadCapacity(in), classCapacity = ReadCapacity(in);
    const std::u16string keyClass = subkey ? subkey->keyClass : u"";
    Expect(name.size() < nameCapacity && (classCapacity == 0 || keyClass.size() < classCapacity),
           kErrorMoreData);
    WriteSizes(out, {GetLastError(), name.size(), keyClass.size()});
    out.WriteFixedUtf16(name, nameCapacity);
    out.WriteFixedUtf16(keyClass, classCapacity);
}

void RegistryService::EnumValue(ByteReader& in, ByteWriter& out) {
    const auto key = ReadKey(in);
    const auto [name, value] = EntryAt(key->values, in.ReadU32());
    const uint32_t nameCapacity = ReadCapacity(in), dataCapacity = ReadCapacity(in);
    Expect(name.size() < nameCapacity && (dataCapacity == 0 || value.data.size() <= dataCapacity),
           kErrorMoreData);
    WriteSizes(out, {GetLastError(), value.type, name.size(), value.data.size()});
    out.WriteFixedUtf16(name, nameCapacity);
    WriteData(out, value.data, dataCapacity);
}

void RegistryService::OpenKey(ByteReader& in, ByteWriter& out) {
    const auto parent = ReadKey(in);
    const uint32_t handle = Open(Descend(parent, in.ReadZeroTerminatedUtf16(), false));
    WriteError(out);
    out.WriteU32(handle);
}

void RegistryService::QueryInfoKey(ByteReader& in, ByteWriter& out) {
    const auto key = ReadKey(in);
    const uint32_t capacity = ReadCapacity(in);
    size_t longestSubkey = 0, longestClass = 0, longestName = 0, longestData = 0;
    for (const auto& [name, subkey] : key->subkeys) {
        longestSubkey = std::max(longestSubkey, name.size());
        longestClass = std::max(longestClass, subkey->keyClass.size());
    }
    for (const auto& [name, value] : key->values) {
        longestName = std::max(longestName, name.size());
        longestData = std::max(longestData, value.data.size());
    }
    Expect(capacity == 0 || key->keyClass.size() < capacity, kErrorMoreData);
    WriteSizes(out, {GetLastError(), key->keyClass.size(), key->subkeys.size(), longestSubkey,
                     longestClass, key->values.size(), longestName, longestData});
    out.WriteFixedUtf16(key->keyClass, capacity);
}

void RegistryService::QueryValue(ByteReader& in, ByteWriter& out) {
    const auto key = ReadKey(in);
    const uint32_t capacity = ReadCapacity(in);
    const auto found = key->values.find(in.ReadZeroTerminatedUtf16());
    Expect(found != key->values.end(), kErrorFileNotFound);
    const Value value = found != key->values.end() ? found->second : Value();
    Expect(capacity == 0 || value.data.size() <= capacity, kErrorMoreData);
    WriteSizes(out, {GetLastError(), value.type, value.data.size()});
    WriteData(out, value.data, capacity);
}

void RegistryService::SetValue(ByteReader& in, ByteWriter& out) {
    const auto key = ReadKey(in);
    const uint32_t type = in.ReadU32(), length = in.ReadU32();
    const std::u16string name = in.ReadZeroTerminatedUtf16();
    key->values[name] = {type, in.ReadBytes(length)};
    WriteError(out);
}

}  // namespace kest::test::handheld
