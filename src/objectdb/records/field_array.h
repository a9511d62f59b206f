#pragma once

#include <map>
#include <span>
#include <vector>

#include "objectdb/values/variant.h"

namespace kest::orbisdb {

/// The values of one record, by ordinal from 1, and which of them have changed. Each value carries
/// its field's property id, whatever is stored into it.
class hlvCFieldArray {
public:
    /// One flag for each field.
    using Changes = std::vector<bool>;

    hlvCFieldArray() = default;
    hlvCFieldArray(const hlvCFieldArray&) = delete;
    hlvCFieldArray& operator=(const hlvCFieldArray&) = delete;
    ~hlvCFieldArray() { Destroy(); }

    void Destroy();
    /// `count` empty fields without a type. False, and no change, unless there are 1 to 65535.
    bool Allocate(int32_t count);
    /// Takes over the block of a record read, which starts with `count` values, without copying.
    /// It goes back to Storebridge if `storageBlock`, otherwise to `free`.
    void AttachArray(CEPROPVAL* values, int32_t count, bool storageBlock);
    void CreateFromArray(std::span<const CEPROPVAL> values);
    /// Moves everything into `target`, replacing what that held.
    void Detach(hlvCFieldArray* target);

    int32_t GetFieldCount() const { return static_cast<int32_t>(m_changed.size()); }
    /// Null for a bad ordinal.
    const Variant* GetField(uint16_t ordinal) const;
    std::span<const CEPROPVAL> Values() const {
        return {static_cast<const CEPROPVAL*>(m_pValues), m_changed.size()};
    }
    /// Stores a copy, converted to the field's kind. False, and no change, when that fails.
    bool SetField(uint16_t ordinal, const Variant& value);
    /// Gives a field another property type and converts its value; false as above.
    bool SetFieldType(uint16_t ordinal, uint16_t propType);

    bool IsFieldChanged(uint16_t ordinal) const { return Has(ordinal) && m_changed[ordinal - 1]; }
    /// Bit k - 1 for ordinal k, as far as 64 bits go.
    int64_t GetFieldChangeMask() const;
    void ClearFieldChangeMask() { m_changed.assign(m_changed.size(), false); }
    const Changes& GetChanges() const { return m_changed; }
    void AddChanges(const Changes& changes);

    /// The stream form: a 32-bit count, then the values. What is read counts as changed.
    bool Serialize(hlvCSeqStream& stream) const;
    bool Deserialize(hlvCSeqStream& stream);

private:
    bool Has(uint16_t ordinal) const { return ordinal >= 1 && ordinal <= m_changed.size(); }
    bool Store(uint16_t ordinal, Variant value, uint16_t propType);

    Variant* m_pValues = nullptr;
    Changes m_changed;
    /// Which values have memory of their own; the others point into the attached block.
    std::vector<bool> m_owned;
    bool m_bStorageBlock = false;
};

/// The values that new records start with, by object type.
class hlvCFieldArrayCache {
public:
    /// A type that is known already keeps its values.
    void Add(int32_t type, std::span<const CEPROPVAL> values);
    /// None for an unknown type.
    std::span<const CEPROPVAL> Get(int32_t type) const;

private:
    std::map<int32_t, hlvCFieldArray> m_templates;
};

}  // namespace kest::orbisdb
