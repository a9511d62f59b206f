#include "objectdb/layout/ref_layout.h"

#include <utility>

#include "objectdb/base/stream_io.h"
#include "objectdb/layout/db_layout.h"
#include "objectdb/layout/layout_version.h"

namespace kest::orbisdb {

hlvCDbRefLayout::hlvCDbRefLayout(hlvCDbIndexLayout* parentKey, hlvCDbIndexLayout* childKey,
                                 hlvstring_t firstName, hlvstring_t secondName, int32_t id,
                                 uint32_t flags)
    : m_firstName(std::move(firstName)),
      m_secondName(std::move(secondName)),
      m_id(id),
      m_flags(flags),
      m_parentKey(parentKey),
      m_childKey(childKey) {}

bool hlvCDbRefLayout::Load(int16_t version, hlvCSeqStream* stream, hlvCDbLayout* layout) {
    int32_t parentId = 0;
    int32_t childId = 0;
    int32_t parentKeyId = 0;
    int32_t childKeyId = 0;
    const bool read = ReadNumbers(*stream, parentId, childId, parentKeyId, childKeyId) &&
                      m_firstName.load(stream) && m_secondName.load(stream) &&
                      ReadNumbers(*stream, m_id, m_flags) &&
                      (version < kLayoutWithObjectTypes || LoadObjectTypes(stream));
    hlvCDbTableLayout* parent = layout->FindTable(parentId);
    hlvCDbTableLayout* child = layout->FindTable(childId);
    if (!read || !parent || !child) return false;

    if (parentKeyId != 0) m_parentKey = parent->FindIndex(parentKeyId);
    m_childKey = child->FindIndex(childKeyId);
    if (!m_childKey || (parentKeyId != 0 && !m_parentKey)) return false;

    if (parentId >= kFirstUserTable || childId >= kFirstUserTable) parent->AddReference(this);
    return true;
}

bool hlvCDbRefLayout::LoadObjectTypes(hlvCSeqStream* stream) {
    int32_t count = 0;
    if (!ReadNumbers(*stream, count)) return false;
    m_objectTypes = hlvCOdbObjectTypes::Create();
    for (int32_t i = 0; i < count; ++i) {
        int32_t type = 0;
        if (!ReadNumbers(*stream, type)) return false;
        m_objectTypes->AddType(type);
    }
    return true;
}

bool hlvCDbRefLayout::IsSelfReference() const {
    return m_parentTable->GetID() == GetChildTable()->GetID();
}

}  // namespace kest::orbisdb
