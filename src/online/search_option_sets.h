#pragma once

#include <cstdint>
#include <vector>

#include "geo/geo_point.h"
#include "online/xml_file.h"

namespace kest {

/// The settings of one search. Switches hold 0 or 1.
struct CSearchOptionSet {
    QString Name;
    CGeoPoint Center;
    float SelectionSize = 50;  ///< The side of the square, in miles.
    QString ModSince;          ///< Month/day/year, or empty.
    int Quads = 1;
    int Streets = 1;
    int KSOs = 0;
    int LocalOnly = 0;
    QString Author;
    QString Keywords;
    std::vector<uint32_t> Activities;
};

/// The size of a search as the user sees it: in whole miles or kilometres, by the preferences.
struct SearchSizeUnit {
    static SearchSizeUnit FromPrefs();

    /// Rounded, and kept within the limits.
    int FromMiles(float miles) const;
    float ToMiles(int size) const;

    const char* name;
    int minimum;
    int maximum;
    bool metric;
};

/// The user's saved searches, after an unnamed one that is always there. "options.ksp" is read at
/// construction; the owner writes it with Save, which reports a failure to the user. Adding or
/// removing a set moves the others.
class CSearchOptionSets {
public:
    CSearchOptionSets() { Load(); }
    CSearchOptionSets(const CSearchOptionSets&) = delete;
    CSearchOptionSets& operator=(const CSearchOptionSets&) = delete;

    void SetUserFolder() { m_file.SetUserFolder(); }
    bool Load();
    bool Save() const;

    const std::vector<CSearchOptionSet>& GetSets() const { return m_sets; }
    CSearchOptionSet& GetCurrent() { return m_sets[m_current]; }

    /// Makes the set of this name, in any letter case, current; an empty name means the first.
    /// A set that is created has the defaults and no name yet.
    CSearchOptionSet* FindOrAdd(const QString& name, bool create);
    /// The set before it becomes current.
    void Remove(const QString& name);

private:
    CUserXmlFile m_file{"options.ksp", "SearchOptions", "Your search options"};
    std::vector<CSearchOptionSet> m_sets{1};
    size_t m_current = 0;
};

}  // namespace kest
