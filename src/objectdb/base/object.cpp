#include "objectdb/base/object.h"

namespace kest::orbisdb {

uint32_t hlvCOdbObject::_AddRef() { return static_cast<uint32_t>(++m_refCount); }

uint32_t hlvCOdbObject::_Release() {
    const int32_t count = --m_refCount;
    if (count > 0) return static_cast<uint32_t>(count);

    // A reference taken and dropped during the clean-up must not start it a second time.
    m_refCount = 1;
    FinalRelease();
    delete this;
    return 0;
}

}  // namespace kest::orbisdb
