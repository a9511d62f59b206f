#include "objectdb/layout/index_layout.h"

#include "objectdb/base/stream_io.h"

namespace kest::orbisdb {

bool hlvCDbIndexLayout::Load(hlvCSeqStream* stream) {
    int32_t count = 0;
    if (!ReadNumbers(*stream, count)) return false;
    for (int32_t i = 0; i < count; ++i) {
        uint16_t fieldId = 0;
        if (!ReadNumbers(*stream, fieldId)) return false;
        AddFieldId(fieldId);
    }
    return m_name.load(stream) && ReadNumbers(*stream, m_flags, m_id);
}

uint16_t hlvCDbIndexLayout::GetFieldAt(int32_t position) const {
    return position >= 0 && position < GetFieldCount() ? m_fieldIds[position] : kNoField;
}

bool hlvCDbIndexLayout::IsSameAs(const hlvCDbIndexLayout& other) const {
    return m_fieldIds == other.m_fieldIds && m_flags == other.m_flags && m_name == other.m_name;
}

}  // namespace kest::orbisdb
