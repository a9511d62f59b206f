#pragma once

#include <QHash>
#include <QVarLengthArray>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "document/objects/kest_waypoint.h"
#include "document/objects/object_list.h"

namespace kest {

/// Owns waypoints in the order they were added, and finds them by name (ignoring case) in
/// constant time. Deleting here leaves GPS routes alone: see CKestGroup::DeleteWaypoints. For the
/// user-interface thread only: the name index is built on the first search after waypoints were
/// added, so that opening a document indexes nothing that is never looked for.
class CWaypointList : private CObjectList<CKestWaypoint> {
public:
    using CObjectList::back;
    using CObjectList::begin;
    using CObjectList::empty;
    using CObjectList::end;
    using CObjectList::front;
    using CObjectList::size;
    using CObjectList::operator[];

    CKestWaypoint* Add(std::unique_ptr<CKestWaypoint> waypoint);
    using CObjectList::Reserve;
    /// `waypoint` is only compared, never read.
    using CObjectList::Contains;
    bool Delete(const CKestWaypoint* waypoint);
    size_t DeleteIf(const std::function<bool(CKestWaypoint*)>& doomed);
    /// Deletes every waypoint and drops the name index in one step, which for a large document
    /// costs a small part of taking each name out of it. Returns how many there were.
    size_t DeleteAll();

    /// The first waypoint of that name that is not `exclude`, or null.
    CKestWaypoint* FindFirst(const QString& name, const CKestWaypoint* exclude = nullptr) const;
    CKestWaypoint* FindLast(const QString& name) const;
    /// Takes a waypoint that is about to be deleted out of the searches, so that many can be
    /// deleted in one pass later.
    void Retire(CKestWaypoint& waypoint);

    /// The number after the highest name that is all digits, with at least three digits. Once
    /// that would pass 999999, the lowest free number.
    QString MakeUniqueName() const;

private:
    friend class CKestWaypoint;

    /// Puts the waypoints that were added since the last search into the index.
    void IndexTheRest() const;
    void Index(CKestWaypoint& waypoint) const;
    /// Indexes a waypoint of this list again, after Retire.
    void Reenter(CKestWaypoint& waypoint);

    /// Each entry is in list order and never empty. Qt's table, which finds a name without
    /// hashing every other name in its bucket again; and most names have one waypoint, which
    /// the entry holds without memory of its own.
    mutable QHash<QString, QVarLengthArray<CKestWaypoint*, 1>> m_byName;
    /// How many names there are for each number.
    mutable std::map<int, int> m_numbers;
    /// The waypoints before this place in the list are in the index.
    mutable size_t m_indexed = 0;
    /// No number below this one is free.
    mutable int m_searchFrom = 1;
    uint64_t m_added = 0;
};

}  // namespace kest
