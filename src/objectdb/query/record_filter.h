#pragma once

#include "objectdb/base/forward.h"

namespace kest::orbisdb {

/// How a rowset finds its records. Ranges run from the key outwards, in the order of the index,
/// until the filter ends the scan.
enum hlvSeekType : int32_t {
    kKeysEqual = 0,
    kKeysBelow = 1,
    kKeysUpTo = 2,
    kKeysAbove = 3,
    kKeysFrom = 4,
    /// By object id, from an enumerator or else from the first key.
    kPrimaryKeys = 5,
    kWholeTable = 6,
    /// The index's one text field begins with the one key.
    kTextPrefix = 7,
};

/// Judges the records that a scan reaches. The base accepts them all.
class hlvCOdbRecordFilter : public hlvCOdbObject {
public:
    /// kOk, kFilterReject, kFilterEndScan or a failure.
    virtual Status Filter(hlvCOdbRecord*) { return kOk; }
    /// Called when a rowset opens, with the type of the records to come.
    virtual Status InitializeFilter(hlvCOdbContext*, int32_t /*objectType*/) { return kOk; }
    /// May propose an index, a seek type and keys for a rowset that has none.
    virtual bool GetIndexInfo(hlvCOdbContext*, hlvCDbIndexLayout**, hlvSeekType*,
                              hlvCDbVariantList**) {
        return false;
    }

    /// The harsher and the milder of two answers.
    static Status MaxFilterStatus(Status a, Status b) { return IsMilder(a, b) ? b : a; }
    static Status MinFilterStatus(Status a, Status b) { return IsMilder(a, b) ? a : b; }

private:
    static bool IsMilder(Status a, Status b) {
        return (a == kOk && b != kOk) || (a == kFilterReject && b == kFilterEndScan);
    }
};

}  // namespace kest::orbisdb
