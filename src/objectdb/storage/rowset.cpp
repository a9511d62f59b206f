/*
 * Supplies the parts of a rowset that rest on MoveFirst, MoveNext and GetRecord alone, so that a
 * derived class gets them by implementing those three.
 */
#include "objectdb/storage/rowset.h"

#include "objectdb/records/record.h"

namespace kest::orbisdb {

Status hlvCOdbRowset::OpenStream(int32_t, uint32_t, hlvCOdbDBStream**) {
    return kErrNotImplemented;
}

Status hlvCOdbRowset::SetOptions(int32_t options) {
    m_options = options;
    return kOk;
}

Status hlvCOdbRowset::GetFirstRecord(hlvCOdbRecord** record) {
    const Status status = MoveFirst();
    return status == kOk ? GetRecord(record) : status;
}

Status hlvCOdbRowset::ForEachRecord(const std::function<Status(hlvCOdbRecord&)>& visit) {
    Status status = MoveFirst();
    for (; status == kOk; status = MoveNext()) {
        hlvCOdbRecordPtr record;
        ORBISDB_RETURN_IF_FAILED(GetRecord(&record));
        if (!record) continue;  // Deleted under the cursor.
        // A visitor can stop the walk early with any status but kOk, and the caller receives that
        // status.
        if (const Status answer = visit(*record); answer != kOk) return answer;
    }
    // Running out of rows ends the loop with kNoMoreRows, which counts as success here.
    return Failed(status) ? status : kOk;
}

}  // namespace kest::orbisdb
