/*
 * Keeps the table definitions of a volume in memory and in its file, and hands out identifiers.
 * Creating and changing a table both end in Define, which stores the definition first and updates
 * m_tables afterwards, so a failure leaves the map as it was. Tables, sort orders and records draw
 * their identifiers from the one counter in m_header. After a rollback in another session,
 * OnRolledBack reads the stored definitions again and reapplies those that the map held.
 */
#include "storage/engine/volume.h"

#include <algorithm>

#include "platform/base/text_encoding.h"
#include "storage/engine/table_store.h"

namespace kest::localstore {
namespace {

using storage::Require;

/// Identifiers from here on belong to plug-ins.
constexpr uint32_t kIdLimit = 0x80000000;

}  // namespace

Volume::Volume(const Path& path, uint32_t mode, std::u16string_view password)
    : m_path(path),
      m_lock(LockVolumeFile(path, mode)),
      m_ownSession(*this),
      m_header(LoadVolumeHeader(m_ownSession.Sql(), mode != kOpenExisting, password)) {
    // The password is checked before any definition is read. ReadCatalogue in turn needs the
    // header's identifier counter.
    CheckPassword(password);
    m_tables = ReadCatalogue();
}

void Volume::CheckPassword(std::u16string_view password) const {
    Require(m_header.Accepts(password), kErrorInvalidPassword);
}

// A passive checkpoint moves what it can into the main file without waiting for other connections,
// so part of the log may remain.
void Volume::Flush() { m_ownSession.Sql().RunScript("PRAGMA wal_checkpoint(PASSIVE)"); }

const Table& Volume::GetTable(CEOID id) const {
    const auto found = m_tables.find(id);
    Require(found != m_tables.end(), kErrorFileNotFound);
    return found->second;
}

const Table& Volume::GetTable(std::u16string_view name) const {
    const Table* table = FindTable(name);
    Require(table, kErrorFileNotFound);
    return *table;
}

const Table* Volume::FindTable(std::u16string_view name) const {
    for (const auto& [id, table] : m_tables)
        if (table.name == name) return &table;
    return nullptr;
}

CEOID Volume::CreateTable(const CEDBASEINFOEX& info, storage::PropertyList properties) {
    Table table{NewId(), std::u16string(FieldText(info.name)),
                info.flags & kDbValidType ? info.type : 0, std::move(properties)};
    if (info.flags & kDbValidSortOrders) table.orders = NumberOrders(info, table);
    Define(table);
    return table.id;
}

void Volume::ChangeTable(CEOID id, const CEDBASEINFOEX& info) {
    // Works on a copy, so a change that Define refuses leaves the catalogue alone.
    Table table = GetTable(id);
    if (info.flags & kDbValidName) table.name = FieldText(info.name);
    if (info.flags & kDbValidType) table.type = info.type;
    if (info.flags & kDbValidSortOrders) table.orders = NumberOrders(info, table);
    Define(table);
}

/// An order that the table has already keeps its number, and with it its index and its cursors.
std::vector<SortOrder> Volume::NumberOrders(const CEDBASEINFOEX& info, const Table& before) {
    Require(info.sortOrderCount <= kMaxSortOrders);
    // Each old number can be claimed once. If the table has A as number 7 and A, B, A are asked
    // for, the first A keeps 7 and the others get new numbers.
    std::vector<SortOrder> unclaimed = before.orders;
    std::vector<SortOrder> orders;
    for (const SORTORDERSPECEX& spec : std::span(info.sortOrders, info.sortOrderCount)) {
        const auto same = std::ranges::find(unclaimed, spec, &SortOrder::spec);
        orders.push_back({same == unclaimed.end() ? NewId() : same->id, spec});
        if (same != unclaimed.end()) unclaimed.erase(same);
    }
    return orders;
}

void Volume::Define(const Table& table) {
    Require(table.IsValid());
    const Table* namesake = FindTable(table.name);
    Require(!namesake || namesake->id == table.id, kErrorAlreadyExists);
    const auto before = m_tables.find(table.id);
    TableStore(CurrentSession(), table)
        .StoreDefinition(before == m_tables.end() ? Table{} : before->second);
    m_tables[table.id] = table;
}

void Volume::DeleteTable(CEOID id) {
    const Table table = GetTable(id);
    TableStore(CurrentSession(), table).Drop();
    m_tables.erase(id);
}

// Raises the counter in memory only; StoreIdCounter writes it to the file. The highest identifier
// given out is 0x7FFFFFFF.
uint32_t Volume::NewId() {
    Require(m_header.nextId < kIdLimit, kErrorDiskFull);
    return m_header.nextId++;
}

void Volume::StoreIdCounter(SqlConnection& sql) const {
    sql.Run("UPDATE volume SET next_id = ?1 WHERE next_id != ?1", m_header.nextId);
}

void Volume::OnRolledBack(const Session& session) {
    // The work below itself writes through the volume's own session, so it is not started by a
    // rollback of that session.
    if (&session == &m_ownSession) return;
    // The rollback itself has succeeded, whatever becomes of these two.
    storage::Succeeds([&] {
        RestoreCatalogue();
        m_ownSession.Write([] {});  // Stores the counter, so that undone identifiers stay used.
    });
}

/// Deleted tables come back with their records. A table that took the name of one is given up.
void Volume::RestoreCatalogue() {
    // The stored catalogue has to be in m_tables before the loop runs, as Define compares with it
    // to see which indexes to build. The loop walks the old map, which Define does not touch.
    for (const auto& [id, wanted] : std::exchange(m_tables, ReadCatalogue())) {
        const auto stored = m_tables.find(id);
        if (stored != m_tables.end() && stored->second == wanted) continue;
        storage::Succeeds([&] { Define(wanted); });
    }
}

std::map<CEOID, Table> Volume::ReadCatalogue() {
    std::map<CEOID, Table> tables;
    SqlQuery rows = m_ownSession.Sql().Query("SELECT id, definition FROM tables");
    while (rows.Step()) {
        // The number is checked at its full 64 bits, before the cast could cut it. An identifier
        // that the counter has not passed would be given out again by NewId.
        Require(rows.Integer(0) > 0 && rows.Integer(0) < m_header.nextId, kErrorFileCorrupt);
        const auto id = static_cast<CEOID>(rows.Integer(0));
        tables[id] = Table::Parse(id, rows.Blob(1));
    }
    return tables;
}

}  // namespace kest::localstore
