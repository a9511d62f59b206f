#pragma once

#include <utility>

#include "objectdb/base/object.h"
#include "objectdb/base/wide_string.h"
#include "objectdb/values/variant.h"

namespace kest::orbisdb {

/// The field's text goes into the type-ahead search.
constexpr uint32_t kFieldLetterhop = 0x2;
/// Indexes on the field ignore case.
constexpr uint32_t kFieldIgnoreCase = 0x4;
/// The field that the library adds to hold the id of the record's Root entry.
constexpr uint32_t kFieldRootEntry = 0x10;

/// One field of a table. Its id is also its ordinal in the table's records, counted from 1.
class hlvCDbFieldLayout : public hlvCOdbObject {
public:
    hlvCDbFieldLayout() = default;
    hlvCDbFieldLayout(hlvstring_t name, uint16_t id, uint16_t type, uint32_t flags = 0)
        : m_name(std::move(name)), m_id(id), m_type(type), m_flags(flags) {}

    bool Load(int16_t version, hlvCSeqStream* stream);

    const hlvstring_t& GetName() const { return m_name; }
    uint16_t GetID() const { return m_id; }
    /// A property type.
    uint16_t GetType() const { return m_type; }
    CEPROPID GetPropId() const { return MakePropId(m_id, m_type); }
    bool HasFlag(uint32_t flag) const { return (m_flags & flag) != 0; }
    /// What a new record starts with; it may be empty, or of another kind than the field.
    const Variant& GetDefaultValue() const { return m_defaultValue; }

private:
    hlvstring_t m_name;
    uint16_t m_id = 0;
    uint16_t m_type = 0;
    uint32_t m_flags = 0;
    Variant m_defaultValue;
};

}  // namespace kest::orbisdb
