#include "objectdb/layout/field_layout.h"

#include "objectdb/base/stream_io.h"
#include "objectdb/layout/layout_version.h"

namespace kest::orbisdb {

bool hlvCDbFieldLayout::Load(int16_t version, hlvCSeqStream* stream) {
    return m_name.load(stream) && ReadNumbers(*stream, m_id, m_flags, m_type) &&
           (version < kLayoutWithDefaults || m_defaultValue.Load(*stream));
}

}  // namespace kest::orbisdb
