#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "storage/filevault/partition_stream.h"
#include "storage/filevault/table_cursor.h"

namespace kest::filevault {

// Handles and identifiers carry the number of their volume.
inline constexpr uint32_t kMaxVolumes = 64;
inline constexpr int kVolumeNumberShift = 22;
constexpr uint32_t VolumeNumberOf(CeHandle handle) {
    return handle >> kVolumeNumberShift & (kMaxVolumes - 1);
}

inline constexpr CeHandle kOwnHandleBit = 0x80000000;
inline constexpr CEOID kTableOidBits = 0xF0000000;

/// Filevault's part of a mounted volume: the tables in its ".vol" file, and the handles on them.
class VaultVolume {
public:
    /// Reads the table list; the modes kCreateNew and kCreateAlways then drop every table.
    VaultVolume(const CEGUID& guid, std::string path, uint32_t number, uint32_t mode);

    const CEGUID& GetGuid() const { return m_guid; }
    /// Closes whatever is open and writes the table list. Fails too when a table that closed with
    /// its session could not write its last changes.
    void Close();
    void Flush();

    const std::map<CEOID, TableDescriptor>& Tables() const { return m_tables; }
    /// `oid` if it is a table's; for 0, the table of that name. Otherwise 0.
    CEOID FindTable(CEOID oid, std::u16string_view name) const;
    CEOID CreateTable(TableDescriptor table);
    void DeleteTable(CEOID oid);
    /// Sets the column functions and recovers the table if it was left open. After a recovery the
    /// partitions whose parent is missing from `parentTable`, if there is one, are removed.
    void BindTable(CEOID oid, std::u16string_view specification, const std::u16string& parentTable);
    void RemoveChildren(CEOID oid, uint32_t parent);

    /// A table stays open until its handles, and every session that opened it, are closed.
    CeHandle OpenCursor(CeHandle session, CEOID oid, uint32_t selector);
    CeHandle OpenStream(CeHandle cursor, uint32_t key, uint32_t access);
    TableCursor& GetCursor(CeHandle handle);
    PartitionStream& GetStream(CeHandle handle);
    /// False unless it is a cursor or stream of this volume.
    bool CloseHandle(CeHandle handle);
    void CloseSession(CeHandle session);

private:
    struct OpenTable {
        std::weak_ptr<hlvCVolumeStorage> storage;
        uint32_t number = 0;
    };

    Path ListPath() const { return m_path + ".vol"; }
    void LoadList();
    void SaveList() const;
    CEOID Register(TableDescriptor table);
    std::string PathStem(const TableDescriptor& table) const;
    void DropFiles(const TableDescriptor& table) const;
    void ForgetClosedTables();
    std::shared_ptr<hlvCVolumeStorage> Open(CEOID oid);
    bool IsCreateMode() const { return m_mode == kCreateNew || m_mode == kCreateAlways; }

    CEGUID m_guid;
    std::string m_path;
    uint32_t m_volumeBits;
    uint32_t m_mode;
    uint32_t m_version = 1;
    uint32_t m_tableCounter = 0;
    std::map<CEOID, TableDescriptor> m_tables;

    std::map<CEOID, OpenTable> m_openTables;
    std::map<CeHandle, std::set<std::shared_ptr<hlvCVolumeStorage>>> m_sessionTables;
    std::map<CeHandle, TableCursor> m_cursors;
    std::map<CeHandle, PartitionStream> m_streams;
    /// A table closed without its last changes, which the slot could not report.
    bool m_lostChanges = false;
};

}  // namespace kest::filevault
