/*
 * Computes today's declination by interpolating between four surrounding nodes, each carried
 * forward from its model's epoch by its yearly change. LoadRegion fills the grid, its box and its
 * model year together, and GetDeclination reads all three. The loaded box also tells which region
 * the grid covers, and with it how the nodes are coded. Hawaii uses built-in corner values and
 * needs no loading.
 */
#include "geo/mag_declination.h"

#include <utility>

#include <QtEndian>

#include "geo/grid_file.h"
#include "geo/region_boxes.h"

namespace kest {
namespace {

// Newest first, since LoadGrid stops at the first complete file.
constexpr int kModelYears[] = {2010, 2005, 2000, 1995};
constexpr int kNodesPerDegree = 2;
constexpr int kNodeBytes = 4;
constexpr double kDaysPerYear = 365.25;

/// Degrees at the model's epoch, and degrees a year.
struct Declination {
    double atEpoch;
    double annualChange;

    double After(double years) const { return atEpoch + annualChange * years; }
};

constexpr int kHawaiiEpoch = 2005;
/// Indexed by [is west][is north].
constexpr Declination kHawaiiCorners[2][2] = {{{9.728, -0.007}, {10.514, -0.023}},
                                              {{9.449, -0.007}, {10.018, -0.021}}};

/// How the two numbers of a node stand for degrees.
struct NodeCoding {
    int declinationZero;
    int changeZero;
    double changeSteps;

    // A node holds two big-endian 16-bit numbers. With the zeros at 32768 and 100,000 steps, 42768
    // and 22768 decode to 10 degrees and -0.1 degrees a year.
    Declination Decode(const char* node) const {
        return {(qFromBigEndian<uint16_t>(node) - declinationZero) / 1000.0,
                (qFromBigEndian<uint16_t>(node + 2) - changeZero) / changeSteps};
    }
};

NodeCoding CodingOf(bool isAlaska, int modelYear) {
    if (!isAlaska) return {32768, 32768, 100'000};
    if (modelYear < 1999) return {16384, 49152, 100'000};
    if (modelYear < 2005) return {16384, 65536, 100'000};
    // A zero of 65536 lies above any 16-bit number, so the yearly change decoded here is always
    // negative.
    return {16384, 65536, 65536};
}

/// One degree west of the mapped region.
CGeoRect AlaskaGridBox() { return CGeoRect::FromDegrees(-189, 72, -129, 51); }

// Both edges carry nodes, hence the extra one: 60 degrees need 121.
int NodesAlong(double degrees) { return FloorToInt(degrees * kNodesPerDegree) + 1; }

}  // namespace

CMagDeclination::CMagDeclination(QString dataFolder, Today today)
    : m_dataFolder(std::move(dataFolder)), m_today(std::move(today)) {}

bool CMagDeclination::LoadRegion(const QString& regionCode) {
    if (regionCode == u"US1") return LoadGrid("USA", Lower48Box());
    if (regionCode == u"AK1") return LoadGrid("AK", AlaskaGridBox());
    return regionCode == u"HI1";
}

bool CMagDeclination::LoadGrid(const QString& prefix, const CGeoRect& box) {
    // The box identifies the region, so a repeated request reads no file, even if a newer one has
    // appeared.
    if (m_loadedBox == box) return true;
    // Cleared before the search so that a failure leaves no grid from the previous region behind.
    m_grid.clear();
    m_loadedBox.SetRectEmpty();
    m_modelYear = 0;
    const int size =
        kNodeBytes * NodesAlong(box.GetWidthDegrees()) * NodesAlong(box.GetHeightDegrees());
    for (const int year : kModelYears) {
        // The year keeps two digits, as in AK_MD05.KSP for 2005.
        const QString name = prefix + QString::asprintf("_MD%.2d.KSP", year % 100);
        if (const auto bytes = ReadGridFile(m_dataFolder, name, size)) {
            m_grid = *bytes;
            m_loadedBox = box;
            m_modelYear = year;
            return true;
        }
    }
    return false;
}

double CMagDeclination::GetDeclination(CGeoPoint point) const {
    if (IsInGrid(point)) return GetGridDeclination(point);
    return HawaiiBox().ContainsPoint(point) ? GetHawaiiDeclination(point) : 0;
}

bool CMagDeclination::IsInGrid(CGeoPoint point) const {
    // The grid's east column also serves the last degree of Alaska, which the grid stops short of.
    return m_loadedBox.ContainsPoint(point) ||
           (m_loadedBox == AlaskaGridBox() && AlaskaBox().ContainsPoint(point));
}

double CMagDeclination::GetGridDeclination(CGeoPoint point) const {
    const NodeCoding coding = CodingOf(m_loadedBox == AlaskaGridBox(), m_modelYear);
    const int nodesPerRow = NodesAlong(m_loadedBox.GetWidthDegrees());
    // Nodes count west and north from the south-east corner. East of the Alaskan grid the distance
    // is negative, which GridPosition turns into index 0, the east column.
    const GridPosition x(m_loadedBox.BottomRight().DeltaX(point), kNodesPerDegree);
    const GridPosition y(m_loadedBox.BottomRight().DeltaY(point), kNodesPerDegree);
    const double years = YearsSince(m_modelYear);
    return Bilinear(x.fraction, y.fraction, [&](int west, int north) {
        // For 130.25 W, 52.25 N in the Alaskan grid both indexes are 2, so the south-east node of
        // the cell is 2 * 121 + 2 = 244, at byte 976.
        const int node = (y.index + north) * nodesPerRow + x.index + west;
        return coding.Decode(m_grid.constData() + ptrdiff_t{kNodeBytes} * node).After(years);
    });
}

double CMagDeclination::GetHawaiiDeclination(CGeoPoint point) const {
    const CGeoRect box = HawaiiBox();
    const double years = YearsSince(kHawaiiEpoch);
    // Both fractions are 0 at the south-east corner and grow west and north, matching the indexes
    // of kHawaiiCorners.
    return Bilinear(
        (box.GetEast() - point.GetLongitude()) / box.GetWidthDegrees(),
        (point.GetLatitude() - box.GetSouth()) / box.GetHeightDegrees(),
        [years](int west, int north) { return kHawaiiCorners[west][north].After(years); });
}

double CMagDeclination::YearsSince(int year) const {
    const QDateTime epoch(QDate(year, 1, 1), QTime(0, 1));
    // Integer division drops the part of a day, so the result changes once a day. 1461 whole days
    // make exactly 4 years.
    const qint64 wholeDays = epoch.secsTo(m_today()) / kSecondsPerDay;
    return static_cast<double>(wholeDays) / kDaysPerYear;
}

}  // namespace kest
