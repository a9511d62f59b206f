/*
 * Translates waypoint symbols between names and Garmin's two sets of numbers through one constant
 * table. A name is looked up in the document, Garmin and Zephra columns alike, so callers need not
 * say whose name they hold; a number is looked up in the one column it belongs to. The row found
 * then gives the name or number wanted, with a fallback where the row or its entry is missing.
 */
#include "gps/link/receiver_symbols.h"

#include <algorithm>
#include <optional>

namespace kest {
namespace {

constexpr uint16_t kGarminDot = 18;
constexpr uint8_t kGarminSmallDot = 0;
// Lies outside the 0 to 255 of a one-byte symbol, so a lookup by small number cannot land on a row
// that has none.
constexpr int kNoSmallNumber = -1;
/// What the Zephra draws for a waypoint without a symbol it knows.
constexpr char kZephraStandard[] = "Crossed Square";

// Each row needs a garminName, the last resort of NameOf; the Zephra's and the document's names
// may be null.
struct SymbolRow {
    uint16_t garmin;
    /// In the records whose symbol is one byte, if those have it.
    int garminSmall;
    /// In Garmin's GPX files.
    const char* garminName;
    const char* zephraName;
    /// A symbol style that every document has.
    const char* documentName;
};

// Garmin numbers its symbols in blocks: marine from 0, outdoor from 150, land from 8192 and
// aviation from 16384.
constexpr SymbolRow kSymbols[] = {
    {kGarminDot, kGarminSmallDot, "Waypoint", nullptr, nullptr},
    {151, 11, "Campground", "Camping", "Campsite"},
    {175, kNoSmallNumber, "Trail Head", nullptr, "Trailhead"},
    {178, 10, "Flag", nullptr, "Red Flag"},
    {3, kNoSmallNumber, "Diamond, Red", nullptr, "Red Diamond"},
    {2, kNoSmallNumber, "Diamond, Green", nullptr, nullptr},
    {0, 6, "Anchor", nullptr, nullptr},
    {4, kNoSmallNumber, "Diver Down Flag 1", "Scuba", nullptr},
    {6, kNoSmallNumber, "Bank", "ATM", nullptr},
    {7, 4, "Fishing Area", "Hunting/Fishing", nullptr},
    {8, 2, "Gas Station", "Fuel", nullptr},
    {10, 1, "Residence", "House", nullptr},
    {11, kNoSmallNumber, "Restaurant", "Restaurant", nullptr},
    {12, kNoSmallNumber, "Light", "Lighthouse", nullptr},
    {14, 9, "Skull and Crossbones", nullptr, nullptr},
    {17, kNoSmallNumber, "Buoy, White", "Buoy", nullptr},
    {19, 7, "Shipwreck", "Wreck", nullptr},
    {150, kNoSmallNumber, "Boat Ramp", "Boating", nullptr},
    {152, kNoSmallNumber, "Restroom", nullptr, nullptr},
    {154, kNoSmallNumber, "Drinking Water", nullptr, nullptr},
    {156, 14, "Medical Facility", "First Aid", nullptr},
    {157, kNoSmallNumber, "Information", "Tourist Info", nullptr},
    {158, kNoSmallNumber, "Parking Area", nullptr, nullptr},
    {159, kNoSmallNumber, "Park", "Park", nullptr},
    {160, kNoSmallNumber, "Picnic Area", nullptr, nullptr},
    {161, kNoSmallNumber, "Scenic Area", "Sight Seeing", nullptr},
    {166, kNoSmallNumber, "Danger Area", nullptr, nullptr},
    {171, 13, "Hunting Area", "Hunting/Fishing", nullptr},
    {173, kNoSmallNumber, "Lodging", "Hotel", nullptr},
    {176, kNoSmallNumber, "Truck Stop", "Truck Service", nullptr},
    {177, 8, "Exit", "Exit Ramp", nullptr},
    {8197, kNoSmallNumber, "Golf Course", "Golf", nullptr},
    {8198, kNoSmallNumber, "City (Small)", "Small City", nullptr},
    {8199, kNoSmallNumber, "City (Medium)", "Medium City", nullptr},
    {8200, kNoSmallNumber, "City (Large)", "Large City", nullptr},
    {8203, kNoSmallNumber, "City (Capitol)", "Major City", nullptr},
    {8204, kNoSmallNumber, "Amusement Park", "Amusement Park", nullptr},
    {8207, kNoSmallNumber, "Car Repair", "Auto Repair", nullptr},
    {8211, kNoSmallNumber, "Museum", "Museum", nullptr},
    {8215, kNoSmallNumber, "RV Park", "RV Service", nullptr},
    {8217, kNoSmallNumber, "Stadium", "Sports Arena", nullptr},
    {8219, kNoSmallNumber, "Zoo", "Zoo", nullptr},
    {8233, kNoSmallNumber, "Bridge", nullptr, nullptr},
    {8234, kNoSmallNumber, "Building", nullptr, nullptr},
    {8246, kNoSmallNumber, "Summit", nullptr, nullptr},
    {16384, kNoSmallNumber, "Airport", "Airport", nullptr},
    {16388, kNoSmallNumber, "Tall Tower", "Aerial", nullptr},
};

// A null name, an entry that the row does without, matches nothing.
bool Names(const char* name, const QString& wanted) {
    return name && wanted.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

/// The row that has `name` in any of its columns.
const SymbolRow* FindRow(const QString& name) {
    const QString wanted = name.trimmed();
    if (wanted.isEmpty()) return nullptr;
    // Rows are tried from the top, so order decides between equal names. "Hunting/Fishing" stands
    // in two rows and finds Fishing Area, number 7, although "Hunting Area" finds its own row,
    // 171.
    const auto* row = std::ranges::find_if(kSymbols, [&](const SymbolRow& each) {
        return Names(each.documentName, wanted) || Names(each.garminName, wanted) ||
               Names(each.zephraName, wanted);
    });
    return row == std::end(kSymbols) ? nullptr : row;
}

/// The document's name, else Garmin's; empty for the dot, which is no symbol.
QString NameOf(const SymbolRow* row) {
    // Unknown names go out as the dot, so a waypoint that comes back with it must not gain a
    // symbol called "Waypoint".
    if (!row || row->garmin == kGarminDot) return {};
    return QString::fromLatin1(row->documentName ? row->documentName : row->garminName);
}

}  // namespace

uint16_t GarminSymbolNumber(const QString& name) {
    // For example, "camping" matches the Zephra column of the Campground row and gives 151.
    const SymbolRow* row = FindRow(name);
    return row ? row->garmin : kGarminDot;
}

uint8_t GarminSmallSymbolNumber(const QString& name) {
    const SymbolRow* row = FindRow(name);
    // A row may have a two-byte number and no small one: "Trailhead" is 175 in the one set and the
    // dot, 0, in this one, while "Red Flag" is 178 and 10.
    return row && row->garminSmall != kNoSmallNumber ? static_cast<uint8_t>(row->garminSmall)
                                                     : kGarminSmallDot;
}

QString GarminSymbolName(uint16_t number) {
    const auto* row = std::ranges::find(kSymbols, number, &SymbolRow::garmin);
    return NameOf(row == std::end(kSymbols) ? nullptr : row);
}

QString GarminSmallSymbolName(uint8_t number) {
    // The two sets of numbers must not be mixed: 6 is the Anchor here but the Bank in
    // GarminSymbolName.
    const auto* row = std::ranges::find(kSymbols, int{number}, &SymbolRow::garminSmall);
    return NameOf(row == std::end(kSymbols) ? nullptr : row);
}

QString GarminGpxSymbolName(const QString& name) {
    const SymbolRow* row = FindRow(name);
    return row ? QString::fromLatin1(row->garminName) : name;
}

QString ZephraSymbolName(const QString& name) {
    const SymbolRow* row = FindRow(name);
    // A row alone is not enough: "Red Flag" has one without a Zephra name, so it goes out
    // unchanged.
    return row && row->zephraName ? QString::fromLatin1(row->zephraName) : name;
}

QString SymbolNameFromReceiver(const QString& name) {
    // "Crossed Square" has no row, so without this test the fallback below would return it as a
    // symbol. "Waypoint" needs no such test, since it has the dot's row, which NameOf turns into
    // an empty name.
    if (name.trimmed().isEmpty() || Names(kZephraStandard, name.trimmed())) return {};
    const SymbolRow* row = FindRow(name);
    return row ? NameOf(row) : name.trimmed();
}

}  // namespace kest
