#include "objectdb/records/virtual_root_record.h"

#include "objectdb/layout/system_tables.h"
#include "objectdb/records/memory_rowsets.h"

namespace kest::orbisdb {

Status hlvCOdbVirtualRootRecord::InternalWriteP() {
    const Variant* timeStamp = GetField(kRootTimeStamp);
    if (GetOID() == 0 || !timeStamp || timeStamp->IsEmpty()) return kErrCatastrophic;
    return hlvCOdbRecord::InternalWriteP();
}

Status hlvCOdbVirtualRootRecord::_EnumBoundRecords(int32_t referenceId, hlvCOdbQuery* query,
                                                   hlvCOdbRowset** rowset, uint32_t sides,
                                                   uint32_t& side) {
    if (GetOID() != 0) {
        return hlvCOdbRecord::_EnumBoundRecords(referenceId, query, rowset, sides, side);
    }
    side = kBoundChildren;
    MakeObject<hlvCOdbRowsetOnSTL>().CopyTo(rowset);
    return kOk;
}

}  // namespace kest::orbisdb
