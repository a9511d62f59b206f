#include "storage/storebridge/edb_context.h"

namespace kest::storebridge {

bool hlvCEdbContext::Load() {
    if (m_engine.IsLoaded()) return true;
    if (!m_engine.Load("Localstore")) return false;

    BackEndTable& table = m_functions;
    m_engine.Bind("SqlCeMountDBVol", table.mount);
    m_engine.Bind("SqlCeUnmountDBVol", table.unmount);
    m_engine.Bind("SqlCeFlushDBVol", table.flush);
    m_engine.Bind("SqlCeCreateDatabase", table.createDatabase);
    m_engine.Bind("SqlCeGetDatabaseProps", table.getDatabaseProps);
    m_engine.Bind("SqlCeSetDatabaseInfo", table.setDatabaseInfo);
    m_engine.Bind("SqlCeGetDBInformationByHandle", table.getDbInformation);
    m_engine.Bind("SqlCeDeleteDatabase", table.deleteDatabase);
    m_engine.Bind("SqlCeFindFirstDatabase", table.findFirstDatabase);
    m_engine.Bind("SqlCeFindNextDatabase", table.findNextDatabase);
    m_engine.Bind("SqlCeOpenDatabase", table.openDatabase);
    m_engine.Bind("SqlCeSeekDatabase", table.seek);
    m_engine.Bind("SqlCeReadRecordProps", table.readRecord);
    m_engine.Bind("SqlCeWriteRecordProps", table.writeRecord);
    m_engine.Bind("SqlCeDeleteRecord", table.deleteRecord);
    m_engine.Bind("SqlCeOpenStream", table.openStream);
    m_engine.Bind("SqlCeStreamRead", table.streamRead);
    m_engine.Bind("SqlCeStreamWrite", table.streamWrite);
    m_engine.Bind("SqlCeStreamSaveChanges", table.streamSaveChanges);
    m_engine.Bind("SqlCeStreamSeek", table.streamSeek);
    m_engine.Bind("SqlCeStreamSetSize", table.streamSetSize);
    m_engine.Bind("SqlCeOidGetInfo", table.oidGetInfo);
    m_engine.Bind("SqlCeCloseHandle", table.closeHandle);
    m_engine.Bind("SqlCeCreateSession", table.createSession);
    m_engine.Bind("SqlCeBeginTransaction", table.beginTransaction);
    m_engine.Bind("SqlCeEndTransaction", table.endTransaction);
    return true;
}

}  // namespace kest::storebridge
