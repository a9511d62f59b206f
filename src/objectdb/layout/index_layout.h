#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "objectdb/base/object.h"
#include "objectdb/base/wide_string.h"

namespace kest::orbisdb {

class hlvCDbTableLayout;

/// Unique, as the table's primary key.
constexpr uint32_t kIndexPrimary = 0x2;
constexpr uint32_t kIndexDescending = 0x8;
/// Unique, and consulted for the rival when a write meets a duplicate key.
constexpr uint32_t kIndexUnique = 0x10;
/// The index that the library adds on a table's Root entry field.
constexpr uint32_t kIndexRootEntry = 0x40;
/// With all of these bits, the low half of the flags goes to a storage provider as it is.
constexpr uint32_t kIndexProviderFunction = 0xFF00;

/// One index of a table.
class hlvCDbIndexLayout : public hlvCOdbObject {
public:
    static constexpr uint16_t kNoField = 0xFFFF;

    hlvCDbIndexLayout() = default;
    hlvCDbIndexLayout(uint16_t fieldId, hlvstring_t name, uint32_t flags, int32_t id)
        : m_fieldIds{fieldId}, m_name(std::move(name)), m_flags(flags), m_id(id) {}

    bool Load(hlvCSeqStream* stream);

    void AddFieldId(uint16_t fieldId) { m_fieldIds.push_back(fieldId); }
    /// The fields of the key, in order. Nothing says that the table has them.
    const std::vector<uint16_t>& GetFieldIds() const { return m_fieldIds; }
    int32_t GetFieldCount() const { return static_cast<int32_t>(m_fieldIds.size()); }
    /// kNoField outside the key.
    uint16_t GetFieldAt(int32_t position) const;

    const hlvstring_t& GetName() const { return m_name; }
    uint32_t GetFlags() const { return m_flags; }
    int32_t GetID() const { return m_id; }
    /// Whether a scan on it yields a provider's figures, such as a bounding box for each key, in
    /// place of the records.
    bool IsProviderFunction() const {
        return (m_flags & kIndexProviderFunction) == kIndexProviderFunction;
    }
    /// Compares fields, flags and name, but not the id.
    bool IsSameAs(const hlvCDbIndexLayout& other) const;

    /// Null before the index is added to a table and after the table has let go of it.
    hlvCDbTableLayout* GetTable() const { return m_table; }
    void SetTable(hlvCDbTableLayout* table) { m_table = table; }

private:
    std::vector<uint16_t> m_fieldIds;
    hlvstring_t m_name;
    uint32_t m_flags = 0;
    int32_t m_id = 0;
    hlvCDbTableLayout* m_table = nullptr;
};

}  // namespace kest::orbisdb
