#include "document/objects/waypoint_list.h"

#include <optional>

namespace kest {
namespace {

constexpr int kHighestNumber = 999999;

/// The value of a name that is all digits; any above kHighestNumber counts as the next.
std::optional<int> NumberOf(const QString& name) {
    int number = 0;
    for (const QChar digit : name) {
        if (digit < u'0' || digit > u'9') return std::nullopt;
        number = std::min(number * 10 + digit.digitValue(), kHighestNumber + 1);
    }
    return number;
}

QString NameOf(int number) { return QString::number(number).rightJustified(3, u'0'); }

}  // namespace

CKestWaypoint* CWaypointList::Add(std::unique_ptr<CKestWaypoint> waypoint) {
    waypoint->m_order = ++m_added;
    Index(*waypoint);
    return CObjectList::Add(std::move(waypoint));
}

bool CWaypointList::Delete(const CKestWaypoint* waypoint) {
    return DeleteIf([&](const CKestWaypoint* each) { return each == waypoint; }) > 0;
}

size_t CWaypointList::DeleteIf(const std::function<bool(CKestWaypoint*)>& doomed) {
    return CObjectList::DeleteIf([&](CKestWaypoint* waypoint) {
        if (!doomed(waypoint)) return false;
        Retire(*waypoint);
        return true;
    });
}

void CWaypointList::Index(CKestWaypoint& waypoint) {
    waypoint.m_list = this;
    auto& namesakes = m_byName[waypoint.m_strName.toCaseFolded()];
    namesakes.insert(
        std::ranges::lower_bound(namesakes, waypoint.m_order, {}, &CKestWaypoint::m_order),
        &waypoint);
    if (const auto number = NumberOf(waypoint.m_strName)) ++m_numbers[*number];
}

void CWaypointList::Retire(CKestWaypoint& waypoint) {
    if (waypoint.m_list != this) return;
    waypoint.m_list = nullptr;
    const auto entry = m_byName.find(waypoint.m_strName.toCaseFolded());
    auto& namesakes = entry->second;
    namesakes.erase(
        std::ranges::lower_bound(namesakes, waypoint.m_order, {}, &CKestWaypoint::m_order));
    const auto number = NumberOf(waypoint.m_strName);
    if (number && --m_numbers[*number] == 0) m_numbers.erase(*number);
    if (!namesakes.empty()) return;
    m_byName.erase(entry);
    if (number) m_searchFrom = std::clamp(*number, 1, m_searchFrom);
}

CKestWaypoint* CWaypointList::FindFirst(const QString& name, const CKestWaypoint* exclude) const {
    const auto entry = m_byName.find(name.toCaseFolded());
    if (entry == m_byName.end()) return nullptr;
    for (CKestWaypoint* waypoint : entry->second) {
        if (waypoint != exclude) return waypoint;
    }
    return nullptr;
}

CKestWaypoint* CWaypointList::FindLast(const QString& name) const {
    const auto entry = m_byName.find(name.toCaseFolded());
    return entry == m_byName.end() ? nullptr : entry->second.back();
}

QString CWaypointList::MakeUniqueName() const {
    const int next = m_numbers.empty() ? 1 : m_numbers.rbegin()->first + 1;
    if (next <= kHighestNumber) return NameOf(next);
    while (m_searchFrom < kHighestNumber && FindFirst(NameOf(m_searchFrom))) ++m_searchFrom;
    return NameOf(m_searchFrom);
}

}  // namespace kest
