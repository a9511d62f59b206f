#include "objectdb/values/value_kind.h"

#include "platform/base/ce_types.h"

namespace kest::orbisdb {
namespace {

struct StoredKind {
    stdvt kind;
    uint16_t propType;
};

constexpr StoredKind kStoredKinds[] = {
    {stdvtLong, kPropTypeLong},     {stdvtString, kPropTypeString},
    {stdvtDouble, kPropTypeDouble}, {stdvtULong, kPropTypeULong},
    {stdvtUShort, kPropTypeUShort}, {stdvtShort, kPropTypeShort},
    {stdvtBool, kPropTypeBool},     {stdvtFileTime, kPropTypeFileTime},
    {stdvtBlob, kPropTypeStream},   {stdvtBin16, kPropTypeBin16},
};

}  // namespace

stdvt StdvtFromPropType(uint32_t propId) {
    for (const StoredKind& stored : kStoredKinds) {
        if (stored.propType == PropType(propId)) return stored.kind;
    }
    return stdvtOther;
}

uint32_t PropTypeFromStdvt(uint32_t code) {
    for (const StoredKind& stored : kStoredKinds) {
        if (stored.kind == PropType(code)) return MakePropId(PropField(code), stored.propType);
    }
    return MakePropId(PropField(code), kPropTypeLong);
}

}  // namespace kest::orbisdb
