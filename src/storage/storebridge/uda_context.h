#pragma once

#include "storage/common/failure.h"
#include "storage/storebridge/ref_count.h"
#include "storage/storebridge/storebridge.h"

namespace kest::storebridge {

/// What a back end does, on handles of its own. It may leave entries empty.
struct BackEndTable {
    decltype(&UdaMount) mount;
    decltype(&UdaUnmount) unmount;
    decltype(&UdaFlush) flush;
    decltype(&UdaCreateDatabase) createDatabase;
    decltype(&UdaGetDatabaseProps) getDatabaseProps;
    decltype(&UdaSetDatabaseInfo) setDatabaseInfo;
    decltype(&UdaGetDbInformation) getDbInformation;
    decltype(&UdaDeleteDatabase) deleteDatabase;
    decltype(&UdaFindFirstDatabase) findFirstDatabase;
    decltype(&UdaFindNextDatabase) findNextDatabase;
    decltype(&UdaOpenDatabase) openDatabase;
    decltype(&UdaSeekDatabase) seek;
    decltype(&UdaReadRecord) readRecord;
    decltype(&UdaWriteRecordProps) writeRecord;
    decltype(&UdaDeleteRecord) deleteRecord;
    decltype(&UdaOpenStream) openStream;
    decltype(&UdaStreamRead) streamRead;
    decltype(&UdaStreamWrite) streamWrite;
    decltype(&UdaStreamSaveChanges) streamSaveChanges;
    decltype(&UdaStreamSeek) streamSeek;
    decltype(&UdaStreamSetSize) streamSetSize;
    decltype(&UdaOidGetInfo) oidGetInfo;
    decltype(&UdaCloseHandle) closeHandle;
    decltype(&UdaCreateSession) createSession;
    decltype(&UdaBeginTransaction) beginTransaction;
    decltype(&UdaEndTransaction) endTransaction;
};

/// Calls an entry of a back end or plug-in; an empty one fails.
template <class Entry, class... Arguments>
auto Call(Entry entry, Arguments... arguments) {
    storage::Require(entry != nullptr, kErrorCallNotImplemented);
    return entry(arguments...);
}

/// One back end.
class hlvCUdaContext : public hlvBCRefCount {
public:
    /// Binds the back end and fills its table.
    virtual bool Load() = 0;
    const BackEndTable& GetFunctionTable() const { return m_functions; }

    virtual bool IsRemote() const { return false; }
    virtual bool IsConnected() const { return true; }
    virtual bool Close() { return true; }

protected:
    BackEndTable m_functions{};
};

}  // namespace kest::storebridge
