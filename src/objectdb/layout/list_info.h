#pragma once

#include "objectdb/base/object.h"

namespace kest::orbisdb {

class hlvCSeqStream;

/// Ties two or three references together as one list. A cascading delete that arrives through
/// one of them does not go on through the others.
class hlvCDbListInfo : public hlvCOdbObject {
public:
    hlvCDbListInfo() = default;
    hlvCDbListInfo(int32_t reference1, int32_t listId, int32_t reference2, int32_t reference3)
        : m_reference1(reference1),
          m_reference2(reference2),
          m_reference3(reference3),
          m_listId(listId) {}

    /// A failed load changes nothing.
    bool Load(hlvCSeqStream* stream);
    bool Save(hlvCSeqStream* stream) const;

    int32_t GetListId() const { return m_listId; }
    int32_t GetReference1() const { return m_reference1; }
    int32_t GetReference2() const { return m_reference2; }
    /// 0 for none.
    int32_t GetReference3() const { return m_reference3; }

private:
    int32_t m_reference1 = 0;
    int32_t m_reference2 = 0;
    int32_t m_reference3 = 0;
    int32_t m_listId = 0;
};

}  // namespace kest::orbisdb
