#pragma once

// The classes that refer to each other across the library, and their smart pointers.

#include "objectdb/base/object.h"
#include "objectdb/base/status.h"

namespace kest::orbisdb {

class hlvCDbIndexLayout;
class hlvCDbLayout;
class hlvCDbRefLayout;
class hlvCDbTableLayout;
class hlvCDbTableTracker;
class hlvCDbVariantList;
class hlvCOdbContext;
class hlvCOdbDatabase;
class hlvCOdbObjectTypes;
class hlvCOdbQuery;
class hlvCOdbRecord;
class hlvCOdbRecordFilter;
class hlvCOdbRecordForestMgr;
class hlvCOdbRestriction;
class hlvCOdbRowset;
class hlvCOdbTable;

using hlvCOdbContextPtr = hlvCOdbObjectPtr<hlvCOdbContext>;
using hlvCOdbDatabasePtr = hlvCOdbObjectPtr<hlvCOdbDatabase>;
using hlvCOdbRecordPtr = hlvCOdbObjectPtr<hlvCOdbRecord>;
using hlvCOdbRecordFilterPtr = hlvCOdbObjectPtr<hlvCOdbRecordFilter>;
using hlvCOdbRecordForestMgrPtr = hlvCOdbObjectPtr<hlvCOdbRecordForestMgr>;
using hlvCOdbRestrictionPtr = hlvCOdbObjectPtr<hlvCOdbRestriction>;
using hlvCOdbRowsetPtr = hlvCOdbObjectPtr<hlvCOdbRowset>;
using hlvCOdbTablePtr = hlvCOdbObjectPtr<hlvCOdbTable>;

}  // namespace kest::orbisdb
