#pragma once

#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "storage/engine/session.h"
#include "storage/engine/table.h"
#include "storage/engine/volume_file.h"

namespace kest::localstore {

/// A mounted volume: its file, the catalogue of its tables and the source of identifiers.
///
/// Changes to the catalogue belong to no session. While a transaction holds the write lock they
/// ride in it, and are made again should it be rolled back.
class Volume {
public:
    Volume(const Path& path, uint32_t mode, std::u16string_view password);

    const Path& GetPath() const { return m_path; }
    const Guid& GetGuid() const { return m_header.guid; }
    /// For a copy of a volume that is mounted too. The file keeps its own.
    void UseTemporaryGuid() { m_header.guid = Guid::Create(); }
    void CheckPassword(std::u16string_view password) const;
    void Flush();

    const std::map<CEOID, Table>& Tables() const { return m_tables; }
    /// Both fail with kErrorFileNotFound.
    const Table& GetTable(CEOID id) const;
    const Table& GetTable(std::u16string_view name) const;

    CEOID CreateTable(const CEDBASEINFOEX& info, storage::PropertyList properties);
    void ChangeTable(CEOID id, const CEDBASEINFOEX& info);
    void DeleteTable(CEOID id);

    /// An identifier that no table, sort order or record of this volume has had.
    uint32_t NewId();

    /// The session that sees the latest state, committed or not.
    Session& CurrentSession() { return m_writer ? *m_writer : m_ownSession; }

    // For sessions.
    Session* Writer() const { return m_writer; }
    void SetWriter(Session* session) { m_writer = session; }
    void StoreIdCounter(SqlConnection& sql) const;
    void OnRolledBack(const Session& session);

private:
    const Table* FindTable(std::u16string_view name) const;
    std::vector<SortOrder> NumberOrders(const CEDBASEINFOEX& info, const Table& before);
    void Define(const Table& table);
    std::map<CEOID, Table> ReadCatalogue();
    void RestoreCatalogue();

    Path m_path;
    UniqueFd m_lock;
    Session* m_writer = nullptr;
    Session m_ownSession;
    VolumeHeader m_header;
    std::map<CEOID, Table> m_tables;
};

}  // namespace kest::localstore
