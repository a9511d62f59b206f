#pragma once

#include "objectdb/records/record.h"

namespace kest::orbisdb {

/// A stand-in for a Root entry that records can be bound under, but that is not written, deleted
/// or discarded itself.
class hlvCOdbVirtualRootRecord : public hlvCOdbRecord {
public:
    Status Write() override { return kErrCatastrophic; }
    Status Delete() override { return kErrCatastrophic; }
    /// Its children let go of it when they are discarded.
    void Discard() override {}
    void InternalDiscard() override {}
    /// Only once it has been given an object id and a time stamp.
    Status InternalWriteP() override;

protected:
    Status _EnumBoundRecords(int32_t referenceId, hlvCOdbQuery* query, hlvCOdbRowset** rowset,
                             uint32_t sides, uint32_t& side) override;
};

}  // namespace kest::orbisdb
