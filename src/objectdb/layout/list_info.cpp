#include "objectdb/layout/list_info.h"

#include <array>
#include <tuple>

#include "objectdb/base/stream_io.h"

namespace kest::orbisdb {

bool hlvCDbListInfo::Load(hlvCSeqStream* stream) {
    std::array<int32_t, 4> values{};
    if (!ReadExactly(*stream, values.data(), sizeof values)) return false;
    std::tie(m_reference1, m_reference3, m_listId, m_reference2) = std::tuple_cat(values);
    return true;
}

bool hlvCDbListInfo::Save(hlvCSeqStream* stream) const {
    return WriteNumbers(*stream, m_reference1, m_reference3, m_listId, m_reference2);
}

}  // namespace kest::orbisdb
