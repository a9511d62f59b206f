/*
 * Decodes the name of a map sheet into its bounds, series and level. QuadNameToGeoRect tries the
 * fixed names first, then the Hawaiian prefixes, and last the general form built from a one-degree
 * block's latitude and longitude. The grid-based forms end in CellBounds, which steps north and
 * west from a south-east corner. A name that fits no form yields nothing.
 */
#include "geo/quad_name.h"

#include <iterator>

#include "geo/region_boxes.h"

namespace kest {
namespace {

constexpr double kQuadrangleDegrees = 0.125;

struct NamedSheet {
    QStringView name;
    // A function instead of a rectangle, so that the table can be constexpr while the box is built
    // on use.
    CGeoRect (*bounds)();
    int series;
    int level;
};

constexpr NamedSheet kNamedSheets[] = {
    {u"US2_MAP1", Lower48Box, 4, 1}, {u"US2_MAP2", Lower48Box, 3, 2},
    {u"AK2_MAP1", AlaskaBox, 9, 1},  {u"AK2_MAP2", AlaskaBox, 8, 2},
    {u"HI2_MAP1", HawaiiBox, 14, 1}, {u"HI2_MAP2", HawaiiBox, 13, 2},
    {u"GHI", HawaiiBox, 12, 3},
};

struct Island {
    char16_t letter;
    double longitude, latitude;       ///< The south-east corner of its quadrangle A01.
    double west, north, east, south;  ///< Its level-4 sheet.
};

constexpr Island kIslands[] = {
    {u'H', -154.75, 18.875, -156.063873291016, 20.280229568481, -154.79719543457, 18.896896362305},
    {u'M', -155.833333333, 20.458333333, -157.497222900391, 21.496719360352, -155.963897705078,
     20.496719360352},
    {u'O', -157.525, 21.25, -158.997222900391, 21.996459960938, -157.497222900391, 20.996459960938},
    {u'K', -159.291666667, 21.491666667, -160.58056640625, 22.495260238647, -158.997222900391,
     21.495260238647},
};

const Island* FindIsland(QStringView name) {
    // Expects the prefix before the island's letter to be cut off already.
    const auto found = std::ranges::find_if(
        kIslands, [name](const Island& island) { return name.startsWith(QChar(island.letter)); });
    return found == std::end(kIslands) ? nullptr : found;
}

/// The number that `text` begins with; 0 when it begins with no digit.
int LeadingNumber(QStringView text) {
    // Callers pass at most three characters, so the number cannot overflow.
    int number = 0;
    for (const QChar digit : text) {
        if (digit < u'0' || digit > u'9') break;
        number = number * 10 + (digit.unicode() - u'0');
    }
    return number;
}

struct CellSize {
    double width;
    double height;
};

/// Rows count northward and columns westward from `origin`.
CGeoRect CellBounds(CGeoPoint origin, qsizetype row, qsizetype column, CellSize cell) {
    // Both axes subtract, because x falls westward and y falls northward. N40105B3 has row 1 and
    // column 2 of 0.125 degree, so its south-east corner is 105.25 W, 40.125 N and its north-west
    // corner 105.375 W, 40.25 N.
    const CGeoPoint southEast(origin.x - DegreesToFixed(static_cast<double>(column) * cell.width),
                              origin.y - DegreesToFixed(static_cast<double>(row) * cell.height));
    return {CGeoPoint(southEast.x - DegreesToFixed(cell.width),
                      southEast.y - DegreesToFixed(cell.height)),
            southEast};
}

/// `code` is the island's letter, any character, the row letter and the column number.
std::optional<QuadSheet> DecodeHawaiiQuadrangle(QStringView code) {
    const Island* island = FindIsland(code);
    // The length is tested before code[2] is read. The character at index 1 is not checked.
    if (!island || code.size() < 4 || code[2] < u'A' || code[2] > u'Z') return std::nullopt;
    const int column = LeadingNumber(code.mid(3, 2));
    // Columns count from 1, so 0 means either a zero or no digit at all. HIO1B02 gives row 1 and
    // column 1 after the subtraction below, hence a south-east corner at 157.65 W, 21.375 N.
    if (column == 0) return std::nullopt;
    const CGeoPoint origin = CGeoPoint::FromDegrees(island->longitude, island->latitude);
    return QuadSheet{CellBounds(origin, code[2].unicode() - u'A', column - 1,
                                {kQuadrangleDegrees, kQuadrangleDegrees}),
                     10, 5};
}

std::optional<QuadSheet> DecodeIslandSheet(QStringView code) {
    // Only the first letter matters; whatever follows it is ignored.
    const Island* island = FindIsland(code);
    if (!island) return std::nullopt;
    return QuadSheet{
        CGeoRect::FromDegrees(island->west, island->north, island->east, island->south), 11, 4};
}

/// Alaskan sheets span more longitude the further north they lie.
double AlaskaQuadrangleWidth(int latitude) {
    // `latitude` is the block's southern edge in whole degrees, so 71 is the last one with a
    // width. A width of 0 makes the bounds empty.
    if (latitude < 51 || latitude >= 72) return 0;
    if (latitude < 59) return 1.0 / 6;
    if (latitude < 62) return 0.1875;
    return latitude < 68 ? 0.25 : 0.3;
}

struct BlockSeries {
    int series;
    int level;
    CellSize cell;
};

std::optional<BlockSeries> FindBlockSeries(QChar letter, int latitude) {
    switch (letter.unicode()) {
    case u'N':
    case u'Q':
        // The same letters serve both areas, and the latitude decides: up to 50 the cells are
        // square, above it they take the Alaskan width.
        if (latitude <= 50) return BlockSeries{0, 5, {kQuadrangleDegrees, kQuadrangleDegrees}};
        return BlockSeries{5, 5, {AlaskaQuadrangleWidth(latitude), kQuadrangleDegrees}};
    case u'C':
        return BlockSeries{1, 4, {1, 0.5}};
    case u'G':
        return BlockSeries{2, 3, {1, 1}};
    case u'A':
    case u'S':
        // Two quadrangles each way: at latitude 60 a sheet measures 0.375 by 0.25 degrees.
        return BlockSeries{6, 4, {2 * AlaskaQuadrangleWidth(latitude), 0.25}};
    case u'Y':
        return BlockSeries{7, 3, {latitude < 59 ? 2.0 : 3.0, 1}};
    default:
        return std::nullopt;
    }
}

/// Series letter, latitude (2 digits), longitude west (3 digits), row letter, column character.
std::optional<QuadSheet> DecodeBlockName(QStringView name) {
    if (name.size() < 8) return std::nullopt;
    const int latitude = LeadingNumber(name.mid(1, 2));
    const int longitude = LeadingNumber(name.mid(3, 3));
    // Zero also stands for text without digits, so this rejects names that lack the numbers.
    // Longitudes run on past 180, where 188 W is 172 E.
    if (latitude <= 0 || latitude >= 90 || longitude <= 0 || longitude >= 200) return std::nullopt;

    const std::optional<BlockSeries> block = FindBlockSeries(name[0], latitude);
    // Half-degree sheets are lettered after their southernmost quadrangles, A and E.
    const bool isNorthernHalf = name[0] == u'C' && name[6] == u'E';
    // C40105E1 gets row 1 and thus starts half a degree up, at 40.5 N; by its place in the
    // alphabet E would be row 4, two degrees up.
    const qsizetype row = isNorthernHalf ? 1 : QStringView(u"ABCDEFGH").indexOf(name[6]);
    // The letters continue the digits, so A is the tenth column, index 9. A character outside the
    // list gives -1 and is refused below.
    const qsizetype column = QStringView(u"123456789ABCDEFG").indexOf(name[7]);
    if (!block || row < 0 || column < 0) return std::nullopt;
    return QuadSheet{
        CellBounds(CGeoPoint::FromDegrees(-longitude, latitude), row, column, block->cell),
        block->series, block->level};
}

}  // namespace

std::optional<QuadSheet> QuadNameToGeoRect(QStringView name) {
    // This must come before the prefix tests, since HI2_MAP1 also starts with HI and would fail
    // there for want of an island letter.
    for (const NamedSheet& sheet : kNamedSheets) {
        if (name == sheet.name) return QuadSheet{sheet.bounds(), sheet.series, sheet.level};
    }
    // These prefixes are tested before the block form because N and Y are series letters there,
    // and HI in place of the latitude digits would be refused.
    if (name.startsWith(u"NHI")) return DecodeHawaiiQuadrangle(name.mid(3));
    if (name.startsWith(u"HI")) return DecodeHawaiiQuadrangle(name.mid(2));
    if (name.startsWith(u"YHI")) return DecodeIslandSheet(name.mid(3));
    return DecodeBlockName(name);
}

}  // namespace kest
