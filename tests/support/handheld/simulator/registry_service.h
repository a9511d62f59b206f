#pragma once

#include <memory>

#include "platform/base/ascii.h"
#include "support/handheld/simulator/service.h"

namespace kest::test::handheld {

/// The registry calls, over a registry in memory.
class RegistryService {
public:
    /// With the values that tell where the navigation database lies.
    RegistryService();

    /// False when the call is not one of these.
    bool Serve(uint8_t call, ByteReader& in, ByteWriter& out);

private:
    struct Value {
        uint32_t type = 0;
        Bytes data;
    };
    struct Key {
        std::u16string keyClass;
        std::map<std::u16string, std::shared_ptr<Key>, LessNoCase> subkeys;
        std::map<std::u16string, Value, LessNoCase> values;
    };

    /// For an unknown handle the last error is set and the key is a blank one.
    std::shared_ptr<Key> ReadKey(ByteReader& in);
    static std::shared_ptr<Key> Descend(std::shared_ptr<Key> key, std::u16string_view path,
                                        bool create);
    uint32_t Open(std::shared_ptr<Key> key);

    void CloseKey(ByteReader& in, ByteWriter& out);
    void CreateKey(ByteReader& in, ByteWriter& out);
    void DeleteKey(ByteReader& in, ByteWriter& out);
    void DeleteValue(ByteReader& in, ByteWriter& out);
    void EnumKey(ByteReader& in, ByteWriter& out);
    void EnumValue(ByteReader& in, ByteWriter& out);
    void OpenKey(ByteReader& in, ByteWriter& out);
    void QueryInfoKey(ByteReader& in, ByteWriter& out);
    void QueryValue(ByteReader& in, ByteWriter& out);
    void SetValue(ByteReader& in, ByteWriter& out);

    std::map<uint32_t, std::shared_ptr<Key>> m_handles;
    uint32_t m_lastHandle = 0;
};

}  // namespace kest::test::handheld
