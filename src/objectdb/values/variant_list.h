#pragma once

#include "objectdb/base/value_list.h"
#include "objectdb/values/variant.h"

namespace kest::orbisdb {

/// A shared list of values, such as the keys of a seek. It holds its own copies.
class hlvCDbVariantList : public hlvBCValueListT<Variant> {
public:
    static hlvCDbVariantList* Create() { return new hlvCDbVariantList; }
};
using hlvCDbVariantListPtr = hlvCOdbObjectPtr<hlvCDbVariantList>;

/// A caller's source of values.
class IOdbEnumVariant {
public:
    virtual ~IOdbEnumVariant() = default;

    /// False when there is none left.
    virtual bool Next(Variant* value) = 0;
};

}  // namespace kest::orbisdb
