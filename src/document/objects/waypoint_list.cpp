/*
 * Keeps waypoints in list order beside an index by caseless name and a count of numeric names. Add
 * only appends; each search first calls IndexTheRest, which indexes the waypoints from m_indexed
 * to the end. Retire takes one out of the index and clears its m_list, while Reenter puts it back
 * at its old order among its namesakes. Both go by the waypoint's current name, so an indexed
 * waypoint may change its name only between the two.
 */
#include "document/objects/waypoint_list.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace kest {
namespace {

constexpr int kHighestNumber = 999999;

/// The value of a name that is all digits; any above kHighestNumber counts as the next.
std::optional<int> NumberOf(const QString& name) {
    int number = 0;
    for (const QChar digit : name) {
        if (digit < u'0' || digit > u'9') return std::nullopt;
        // The cap is applied at each digit, so a long name cannot overflow: 99999999 gives
        // 1000000. Leading zeros count for nothing, and an empty name gives 0.
        number = std::min(number * 10 + digit.digitValue(), kHighestNumber + 1);
    }
    return number;
}

QString NameOf(int number) { return QString::number(number).rightJustified(3, u'0'); }

constexpr bool IsAsciiLower(char16_t code) { return code >= u'a' && code <= u'z'; }

/// Whether `name` is already its own key: ASCII without small letters, as receivers name points.
bool IsOwnKey(const QString& name) {
    return std::ranges::all_of(name, [](QChar letter) {
        return letter.unicode() < 0x80 && !IsAsciiLower(letter.unicode());
    });
}

/// The name as the index knows it, without case: folded, then with ASCII letters in upper case.
/// Folding leaves no ASCII capital, so that second step loses nothing, and the names that
/// receivers give are their own keys and share their text instead of making another.
QString KeyOf(const QString& name) {
    if (IsOwnKey(name)) return name;
    const bool ascii =
        std::ranges::all_of(name, [](QChar letter) { return letter.unicode() < 0x80; });
    QString key = ascii ? name : name.toCaseFolded();
    for (QChar& letter : key) {
        if (IsAsciiLower(letter.unicode())) letter = QChar(letter.unicode() - (u'a' - u'A'));
    }
    return key;
}

}  // namespace

CKestWaypoint* CWaypointList::Add(std::unique_ptr<CKestWaypoint> waypoint) {
    // Orders are not reused after a deletion, so they sort namesakes by age and tell them apart.
    waypoint->m_order = ++m_added;
    waypoint->m_list = this;
    return CObjectList::Add(std::move(waypoint));
}

bool CWaypointList::Delete(const CKestWaypoint* waypoint) {
    return DeleteIf([&](const CKestWaypoint* each) { return each == waypoint; }) > 0;
}

size_t CWaypointList::DeleteIf(const std::function<bool(CKestWaypoint*)>& doomed) {
    // Indexing comes first, because deleting shifts the places that m_indexed counts; afterwards
    // the mark can simply move to the new end.
    IndexTheRest();
    const size_t deleted = CObjectList::DeleteIf([&](CKestWaypoint* waypoint) {
        if (!doomed(waypoint)) return false;
        Retire(*waypoint);
        return true;
    });
    m_indexed = size();
    return deleted;
}

size_t CWaypointList::DeleteAll() {
    for (CKestWaypoint* waypoint : *this) waypoint->m_list = nullptr;
    m_byName.clear();
    m_numbers.clear();
    m_indexed = 0;
    m_searchFrom = 1;
    const size_t count = size();
    CObjectList::DeleteAll();
    return count;
}

void CWaypointList::IndexTheRest() const {
    if (m_indexed == size()) return;
    m_byName.reserve(m_byName.size() + static_cast<qsizetype>(size() - m_indexed));
    for (; m_indexed < size(); ++m_indexed) Index(*(*this)[m_indexed]);
}

void CWaypointList::Reenter(CKestWaypoint& waypoint) {
    waypoint.m_list = this;
    Index(waypoint);
}

void CWaypointList::Index(CKestWaypoint& waypoint) const {
    auto& namesakes = m_byName[KeyOf(waypoint.m_strName)];
    namesakes.insert(
        std::ranges::lower_bound(namesakes, waypoint.m_order, {}, &CKestWaypoint::m_order),
        &waypoint);
    // The names 7 and 007 are different keys but share the count for 7.
    if (const auto number = NumberOf(waypoint.m_strName)) ++m_numbers[*number];
}

void CWaypointList::Retire(CKestWaypoint& waypoint) {
    IndexTheRest();
    // A second Retire ends here, which lets a waypoint be retired early and deleted later by
    // DeleteIf.
    if (waypoint.m_list != this) return;
    waypoint.m_list = nullptr;
    const auto entry = m_byName.find(KeyOf(waypoint.m_strName));
    auto& namesakes = *entry;
    namesakes.erase(
        std::ranges::lower_bound(namesakes, waypoint.m_order, {}, &CKestWaypoint::m_order));
    const auto number = NumberOf(waypoint.m_strName);
    if (number && --m_numbers[*number] == 0) m_numbers.erase(*number);
    if (!namesakes.empty()) return;
    m_byName.erase(entry);
    // Freeing a number can only lower the start of the search: from 50, freeing 12 gives 12,
    // freeing 80 leaves 50, and freeing 0 gives 1.
    if (number) m_searchFrom = std::clamp(*number, 1, m_searchFrom);
}

CKestWaypoint* CWaypointList::FindFirst(const QString& name, const CKestWaypoint* exclude) const {
    IndexTheRest();
    const auto entry = m_byName.find(KeyOf(name));
    if (entry == m_byName.end()) return nullptr;
    for (CKestWaypoint* waypoint : *entry) {
        if (waypoint != exclude) return waypoint;
    }
    return nullptr;
}

CKestWaypoint* CWaypointList::FindLast(const QString& name) const {
    IndexTheRest();
    const auto entry = m_byName.find(KeyOf(name));
    return entry == m_byName.end() ? nullptr : entry->back();
}

QString CWaypointList::MakeUniqueName() const {
    IndexTheRest();
    const int next = m_numbers.empty() ? 1 : m_numbers.rbegin()->first + 1;
    // With 41 as the highest number, the name is 042. Past 999999 the search goes up from
    // m_searchFrom, which keeps its place, so later calls do not try the taken numbers again.
    if (next <= kHighestNumber) return NameOf(next);
    while (m_searchFrom < kHighestNumber && FindFirst(NameOf(m_searchFrom))) ++m_searchFrom;
    return NameOf(m_searchFrom);
}

}  // namespace kest
