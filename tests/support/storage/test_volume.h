#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/base/last_error.h"
#include "platform/base/types.h"
#include "storage/storebridge/storebridge.h"

namespace kest::test {

// Property values. They point into what they are given.
CEPROPVAL LongValue(uint16_t field, int32_t value);
CEPROPVAL DoubleValue(uint16_t field, double value);
CEPROPVAL TextValue(uint16_t field, const char16_t* text);
CEPROPVAL BlobValue(uint16_t field, ByteSpan bytes);
CEPROPVAL NoValue(uint16_t field);

SORTORDERSPECEX SortBy(std::initializer_list<CEPROPID> keys, uint16_t keyFlags = 0,
                       uint32_t direction = 0);

struct TableSchema {
    std::u16string name;
    std::vector<CEPROPID> columns;  ///< Named "c1", "c2", ...
    std::vector<SORTORDERSPECEX> orders;
    CEPROPID ignoresCase = 0;

    CEDBASEINFOEX Info() const;
};

/// A record as a read returns it. `oid` is 0 when the read failed.
struct Row {
    CEOID oid = 0;
    Bytes buffer;

    const CEPROPVAL& operator[](size_t field) const;
    std::u16string Text(size_t field) const;
    Bytes Blob(size_t field) const;
};

/// Calls on one cursor, without the arguments that tests do not vary.
struct TestCursor {
    CeHandle handle = kInvalidCeHandle;

    CEOID Add(std::initializer_list<CEPROPVAL> values) const { return Update(0, values); }
    CEOID Update(CEOID record, std::initializer_list<CEPROPVAL> values) const;
    CEOID Seek(uint32_t type, int64_t value = 0) const;
    CEOID Find(uint32_t type, std::initializer_list<CEPROPVAL> keys) const;
    Row Read() const;
    /// Every record from the first on.
    std::vector<CEOID> Scan() const;
};

/// A mounted volume with one session. Closes its handles and unmounts when it goes.
class TestVolume {
public:
    /// Throws when the mount fails.
    explicit TestVolume(const Path& path, uint32_t mode = kOpenAlways,
                        storebridge::hlvCUdaContext* context = nullptr);
    ~TestVolume();
    TestVolume(const TestVolume&) = delete;
    TestVolume& operator=(const TestVolume&) = delete;

    const CEGUID* Id() const { return &m_guid; }
    CeHandle Session() const { return m_session; }

    CEOID Create(const TableSchema& schema) const;
    TestCursor Open(const std::u16string& table, const SORTORDERSPECEX& order = {},
                    uint32_t flags = 0);
    std::vector<std::u16string> TableNames() const;

private:
    CEGUID m_guid;
    CeHandle m_session;
    std::vector<CeHandle> m_cursors;
};

/// The last error of a local mount, or 0 when it works (and is undone).
uint32_t MountError(const Path& path, uint32_t mode, const CEVOLUMEOPTIONS* options = nullptr);

}  // namespace kest::test

/// Expects `call` to answer false or 0 and to leave `error`.
#define EXPECT_FAILS_WITH(call, error)                    \
    do {                                                  \
        kest::SetLastError(0xDEAD);                       \
        EXPECT_FALSE(call);                               \
        EXPECT_EQ(kest::GetLastError(), uint32_t(error)); \
    } while (false)
