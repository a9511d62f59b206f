/*
 * Reads the text files of the wanted categories line by line, keeps the places that match, and
 * orders results by a column. FindPlaces opens one file per category and hands its content to a
 * PlaceMatcher, which appends to the caller's vector and reports progress through the step
 * callback. SortPlaces works on its own and returns indexes, leaving the places untouched.
 */
#include "shell/places/place_search.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <numeric>
#include <string_view>
#include <utility>

#include "geo/datum_shifter.h"
#include "geo/distance.h"
#include "geo/geo_context.h"
#include "platform/base/ascii.h"
#include "platform/base/file_io.h"
#include "platform/base/number_text.h"
#include "platform/base/paths.h"
#include "platform/base/text_encoding.h"
#include "platform/services/qt_text.h"

namespace kest {
namespace {

enum Field { kName, kLatitude, kLongitude, kElevation, kVariants, kFieldCount };

// Maps byte to byte through Unicode, so the length stays the same. A letter whose capital is not
// in Windows-1252 stays as it is: 0xE9 becomes 0xC9, but the micro sign 0xB5 is kept. The table is
// built on the first call.
std::string ToUpper(std::string text) {
    static const std::array<char, 256> kUpper = [] {
        std::array<char, 256> table{};
        for (int byte = 0; byte < 256; ++byte) {
            const char c = static_cast<char>(byte);
            table[byte] =
                UnicodeToCp1252(QChar(Cp1252ToUnicode(c)).toUpper().unicode()).value_or(c);
        }
        return table;
    }();
    for (char& c : text) c = kUpper[static_cast<uint8_t>(c)];
    return text;
}

// Keeps references to the query and the result vector, so both must outlive it.
class PlaceMatcher {
public:
    PlaceMatcher(const PlaceQuery& query, std::vector<FoundPlace>& places)
        : m_query(query), m_text(ToUpper(ToCp1252(query.text))), m_places(places) {}

    /// False if `step` ended it.
    bool ReadFile(std::string_view content, int category, const std::function<bool()>& step) {
        size_t position = 0;
        for (size_t tenth = 1; tenth <= kSearchStepsPerFile; ++tenth) {
            // Lines are read whole, so a tenth ends with the line that crosses its boundary. In
            // 1000 bytes the first step comes once the position reaches 100. Empty content reads
            // nothing but still makes all ten steps.
            while (position < content.size() * tenth / kSearchStepsPerFile) {
                // A last line without a line break ends at the end of the content. In a CR LF pair
                // the LF yields an empty line, which is skipped.
                const size_t end =
                    std::min(content.find_first_of("\r\n", position), content.size());
                if (end > position) ReadLine(content.substr(position, end - position), category);
                position = end + 1;
            }
            if (!step()) return false;
        }
        return true;
    }

private:
    void ReadLine(std::string_view line, int category) {
        std::vector<std::string_view> fields = Split(line, ';');
        // A short line gets empty fields and surplus ones are dropped, so every index of Field is
        // valid.
        fields.resize(kFieldCount);
        FoundPlace place{std::string(fields[kName]), std::string(fields[kVariants])};
        // The semicolon keeps a match from running from the end of the name into the variants. An
        // empty search text matches every line.
        if (ToUpper(place.name + ';' + place.variants).find(m_text) == std::string::npos) return;

        // The file has the latitude first, but SetDegrees takes the longitude first.
        place.point.SetDegrees(LeadingDouble(fields[kLongitude]), LeadingDouble(fields[kLatitude]));
        GetDatumShifter().ShiftPoint(place.point, DatumShift::kToNad83);
        // A missing elevation stays kNoElevation, which differs from a real 0.
        if (!fields[kElevation].empty()) place.feet = LeadingInt(fields[kElevation]);
        place.category = category;
        if (m_query.anchor) place.feetFromAnchor = GetDistanceFeet(*m_query.anchor, place.point);
        // Without an anchor the distance is still 0 and passes whatever the limit; without a limit
        // every distance passes.
        if (place.feetFromAnchor <= m_query.limitFeet.value_or(UINT32_MAX))
            m_places.push_back(std::move(place));
    }

    const PlaceQuery& m_query;
    const std::string m_text;
    std::vector<FoundPlace>& m_places;
};

/// Sorts the keys themselves, which lie close together, and not through the places.
template <class KeyOf>
std::vector<int> OrderBy(const std::vector<FoundPlace>& places, bool ascending, KeyOf keyOf) {
    std::vector<std::pair<std::invoke_result_t<KeyOf, const FoundPlace&>, int>> keyed;
    keyed.reserve(places.size());
    // The size before the insertion is the index of the place.
    for (const FoundPlace& place : places) keyed.emplace_back(keyOf(place), keyed.size());
    std::ranges::stable_sort(keyed, [&](const auto& a, const auto& b) {
        // Descending swaps the operands and does not reverse the result, so ties keep their order.
        // Keys 10, 30, 10 give 0, 2, 1 ascending and 1, 0, 2 descending.
        return ascending ? a.first < b.first : b.first < a.first;
    });

    std::vector<int> order(places.size());
    std::ranges::transform(keyed, order.begin(), [](const auto& entry) { return entry.second; });
    return order;
}

}  // namespace

bool FindPlaces(const PlaceQuery& query, std::vector<FoundPlace>& places,
                const std::function<bool()>& step) {
    PlaceMatcher matcher(query, places);
    bool anyRead = false;
    for (int category = 0; category < kPlaceCategoryCount && !query.folder.empty(); ++category) {
        if (!query.categories[category]) continue;
        // Area WA and category 44 give "WA_GZ44.txt".
        const std::optional<std::string> content = ReadTextFile(ResolvePath(
            query.folder, StringPrintf("%s_GZ%02d.txt", query.areaCode.c_str(), category)));
        anyRead = anyRead || content;
        // A file that cannot be read counts as empty, so its steps still take place and the
        // progress stays even. After a break, the matches so far remain in the vector.
        if (!matcher.ReadFile(content ? std::string_view(*content) : "", category, step)) break;
    }
    return anyRead;
}

std::vector<int> SortPlaces(const std::vector<FoundPlace>& places, PlaceColumn column,
                            bool ascending) {
    if (column == PlaceColumn::kDistance || column == PlaceColumn::kElevation) {
        return OrderBy(places, ascending, [&](const FoundPlace& place) {
            // The wider type holds both an unsigned distance and a negative elevation without
            // changing their order.
            return column == PlaceColumn::kDistance ? int64_t{place.feetFromAnchor} : place.feet;
        });
    }
    // The return type is spelled out because the branches differ, and the views point into the
    // places without copying. Comparison is by byte, so "Zebra" comes before "apple".
    return OrderBy(places, ascending, [&](const FoundPlace& place) -> std::string_view {
        if (column == PlaceColumn::kType) return PlaceTypeName(place.category);
        return column == PlaceColumn::kName ? place.name : place.variants;
    });
}

}  // namespace kest
