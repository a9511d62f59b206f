/*
 * Builds the in-memory layout of a handheld's database from compact constant tables.
 * HandheldLayout turns the kTables rows into tables with typed fields, attaches the named indexes,
 * and then adds the references, which create or reuse an index on the referring column. The tables
 * must come first, because indexes and references look them up by id and an unknown id throws.
 * Indexes and references name columns by position, counted from 1, so a column inserted in the
 * middle of a row shifts the numbers they must use.
 */
#include "support/handheld_database/handheld_layout.h"

#include <algorithm>

#include "objectdb/layout/system_tables.h"
#include "platform/base/ascii.h"
#include "platform/base/text_encoding.h"

namespace kest::test {
namespace {

using namespace orbisdb;

struct Table {
    int32_t id;
    const char* name;
    uint32_t flags;
    /// In order. A mark in front gives the type (see kTypeMarks); a column without one is a text,
    /// and one without a name is called after its number.
    const char* columns;
};

// `$` gives the same type as no mark at all; it lets a text column go without a name. A column
// name must not begin with one of these characters, or it loses that character.
constexpr std::pair<char, uint16_t> kTypeMarks[] = {
    {'#', kPropTypeLong},     {'.', kPropTypeDouble}, {'?', kPropTypeBool},
    {'@', kPropTypeFileTime}, {'+', kPropTypeStream}, {'!', kPropTypeBin16},
    {'$', kPropTypeString},
};

// Only through tables that are not shared does a route or a track count as holding an object.
constexpr Table kTables[] = {
    {1001, "Tag", kTableShared, "#"},
    {1002, "GpsFix", kTableShared,
     "# #Fix #HDop #VDop #PDop #DgpsId #AgeOfDgpsData #Satellites #Elevation"},
    {1003, "GeoPoint", kTableShared, ".Latitude .Longitude"},
    {1004, "Partnership", kTableShared, "#"},
    {1005, "WayPoint", kTableShared,
     "# # # Name Comment Description Source Type Symbol #GeoidHeight #MagVar @TimeStamp Url "
     "UrlName #"},
    {1006, "POI", kTableShared, "# # # # Name Comment Description Type Url UrlName #"},
    {1007, "Address", kTableShared, "!UID $ $ $ $ $ State Country $ $ $ $ $ $ $ # #"},
    {1008, "Category", kTableShared, "#"},
    {1009, "Icons", kTableShared, "#"},
    {1010, "Alerts", kTableShared, "#"},
    {1011, "GeoCacheOwner", kTableShared, "#OwnerId Name"},
    {1012, "GeoCacheLog", kTableShared, "#Ordinal # @Date Type #FinderId Finder Text # LogId"},
    {1013, "TravelBug", kTableShared, "# BugId Reference Name"},
    {1014, "GeoCache", kTableShared,
     "CacheID Name ?Available ?Archived Type Container .Difficulty .Terrain PlacedBy "
     "ShortDescription +LongDescription EncodedHints $ # # # # #"},
    {1015, "Route", 0, "#Number Name Comment Description Source Type # #"},
    {1016, "RouteSegment", 0, "# # #"},
    {1017, "Track", 0, "#Number Name Comment Description Source Type #"},
    {1018, "TrackSegment", 0, "# # #"},
    {1019, "TrackPoint", kTableShared | kTableWithoutRoot,
     "# .Latitude .Longitude .Elevation .Speed @TimeStamp"},
    {1020, "ViaPoint", 0, "# # # # # # #ViaPointType ? .Speed @TimeStamp"},
    {1021, "Directions", kTableShared, "#"},
    {1022, "AddressBook", kTableShared, "#"},
    {1023, "AddressGroup", kTableShared, "#"},
    {1024, "Contact", kTableShared, "!UID $ $ $ $ $ $ $ $ @ @ # # # $ $ $ $ #"},
    {1025, "MultiMedia", kTableShared, "# MediaType FileName"},
    {1026, "Adventure", kTableShared, "#"},
    {1027, "AdventureDiary", kTableShared, "#"},
    {1028, "AdventureChain", kTableShared, "#"},
    {1029, "SynchLog", kTableShared, "#"},
    {1030, "Destination", kTableShared, "#"},
    {1031, "DestinationHistory", kTableShared, "#"},
};

/// The table that refers is the id divided by 100.
struct Reference {
    // For example, 102003 / 100 is table 1020; the last two digits tell that table's references
    // apart.
    int32_t id;
    const char16_t* name;
    // The child's column that holds the reference. Several references may share one, as the six of
    // table 1025 do.
    uint16_t column;
    int32_t parentTable;
    uint32_t flags = 0;
};

constexpr uint32_t kCascade = kRefCheckChildren | kRefCascade;
constexpr int32_t kViaPointTarget = 102006;

constexpr Reference kReferences[] = {
    {100201, u"GeoPoint", 1, 1003, kCascade},
    {100501, u"Tag", 1, 1001},
    {100502, u"GeoPoint", 2, 1003},
    {100503, u"Category1", 3, 1008},
    {100504, u"Category2", 15, 1008},
    {100601, u"Tag", 1, 1001},
    {100602, u"GeoPoint", 2, 1003},
    {100603, u"Address", 3, 1007},
    {100604, u"Category1", 4, 1008},
    {100605, u"Category2", 11, 1008},
    {100701, u"GeoPoint", 16, 1003},
    {100802, u"Address", 1, 1007},
    {101201, u"GeoCache", 2, 1014, kCascade},
    {101202, u"GeoPoint", 8, 1003},
    {101301, u"GeoCache", 1, 1014, kCascade},
    {101401, u"Tag", 14, 1001},
    {101402, u"WayPoint", 15, 1005},
    {101403, u"Owner", 16, 1011},
    {101404, u"Address", 17, 1007},
    {101405, u"Icon", 18, 1009},
    {101501, u"Tag", 8, 1001},
    {101601, u"Route", 1, 1015, kCascade},
    {101602, u"FirstViaPoint", 2, 1020},
    {101603, u"LastViaPoint", 3, 1020},
    {101701, u"Tag", 7, 1001},
    {101801, u"Track", 1, 1017, kCascade},
    {101802, u"FirstViaPoint", 2, 1020},
    {101803, u"LastViaPoint", 3, 1020},
    {101901, u"TrackSegment", 1, 1018, kCascade},
    {102001, u"TrackSegment", 1, 1018, kCascade},
    {102002, u"PreviousViaPoint", 2, 1020},
    {102003, u"RouteSegment", 3, 1016, kCascade},
    {102004, u"GeoPoint", 4, 1003},
    {102005, u"Directions", 5, 1021},
    {kViaPointTarget, u"Object", 6, kRootTable},
    {102401, u"Address1", 12, 1007},
    {102402, u"Address2", 13, 1007},
    {102403, u"Address3", 14, 1007},
    {102404, u"Partnership", 19, 1004},
    {102501, u"WayPoint", 1, 1005},
    {102502, u"POI", 1, 1006},
    {102503, u"Route", 1, 1015},
    {102504, u"Track", 1, 1017},
    {102505, u"GeoCache", 1, 1014},
    {102506, u"GeoPoint", 1, 1003},
};

// Paired with the id of the table they belong to. These ids, 1 to 10, cannot meet those that
// AddReference makes, which start at the table id times 100. IX_LatLon and IX_POIName are not
// unique, so their keys may repeat.
const std::pair<int32_t, LayoutIndex> kNamedIndexes[] = {
    {1003, {1, u"IX_LatLon", {1, 2}}},
    {1005, {2, u"IX_WayPointName", {4}, kIndexUnique}},
    {1006, {3, u"IX_POIName", {5}}},
    {1007, {4, u"UQ_Address", {4, 5, 6, 7, 8}, kIndexUnique}},
    {1007, {5, u"UQ_Address_UID", {1}, kIndexUnique}},
    {1011, {6, u"IX_OwnerID", {1}, kIndexUnique}},
    {1014, {7, u"IX_CacheID", {1}, kIndexUnique}},
    {1015, {8, u"IX_RouteName", {2}, kIndexUnique}},
    {1017, {9, u"IX_TrackName", {2}, kIndexUnique}},
    {1024, {10, u"UQ_Contact_UID", {1}, kIndexUnique}},
};

std::u16string Numbered(const char* stem, size_t number) {
    return Cp1252ToUtf16(stem + std::to_string(number));
}

// Splits a column into type and name: `#HDop` becomes a long named HDop, a lone `#` in third place
// a long named Column3, and `Name` a text. The column must not be empty, since its first character
// is read unchecked. The field's id stays 0, which makes the layout writer number it by position.
LayoutField MakeField(std::string_view column, size_t number) {
    const auto mark =
        std::ranges::find(kTypeMarks, column.front(), &std::pair<char, uint16_t>::first);
    if (mark == std::end(kTypeMarks)) return {Cp1252ToUtf16(column), kPropTypeString};
    return {column.size() > 1 ? Cp1252ToUtf16(column.substr(1)) : Numbered("Column", number),
            mark->second};
}

LayoutTable MakeTable(const Table& source) {
    LayoutTable table{.id = source.id, .name = Cp1252ToUtf16(source.name), .flags = source.flags};
    // The number is worked out before push_back adds the field, so the first column gets 1. A row
    // that runs over two literals needs the space at the end of the first, or two columns would
    // merge.
    for (std::string_view column : Split(source.columns, ' '))
        table.fields.push_back(MakeField(column, table.fields.size() + 1));
    return table;
}

/// References on one column share its index.
void AddReference(LayoutFile& layout, const Reference& source) {
    // Stays valid below, because the list of references grows and not the list of tables.
    LayoutTable& child = layout.Table(source.id / 100);
    // Table 1005 and column 15 give index 100515, whatever the reference's own id (100504). For
    // table 1025 the first reference creates index 102501 and the other five find it.
    const int32_t indexId = child.id * 100 + source.column;
    if (std::ranges::count(child.indexes, indexId, &LayoutIndex::id) == 0) {
        child.indexes.push_back({indexId, Numbered("FK_Column", source.column), {source.column}});
    }
    // Reference 100502 gets the first name WayPointByGeoPoint and the second name GeoPoint.
    // parentIndex keeps its 0, so the column holds the parent's object id.
    layout.references.push_back({source.id, source.parentTable, child.id, indexId, source.flags,
                                 child.name + u"By" + source.name, source.name});
}

}  // namespace

LayoutFile HandheldLayout(TrackStorage tracks) {
    LayoutFile layout{u"Zephra"};
    for (const Table& table : kTables) layout.tables.push_back(MakeTable(table));
    for (const auto& [table, index] : kNamedIndexes) layout.Table(table).indexes.push_back(index);
    for (const Reference& reference : kReferences) AddReference(layout, reference);
    // The reference leads to the root table, so the types are listed: waypoints (1005) and
    // geocaches (1014).
    layout.Reference(kViaPointTarget).objectTypes = {1005, 1014};

    // Affects track points alone. The 2 and 3 in the specification match the positions of Latitude
    // and Longitude in table 1019 and must change with them.
    if (tracks == TrackStorage::Filevault) {
        layout.Table(1019).providerLibrary = u"Filevault.dll";
        layout.Table(1019).providerSpecification = u"bbox(2,3);distance(2,3)";
    }
    return layout;
}

}  // namespace kest::test
