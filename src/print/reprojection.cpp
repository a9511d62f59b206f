/*
 * Converts a map picture from NAD83 degrees into the coordinate system chosen for export and works
 * out its georeference. ChooseExportSystem picks the system, GetReprojectedSize foretells the
 * size, and Reproject does the work. Both of the latter use ProjectBounds, ChoosePixelSize and
 * SizeOf, so the size shown beforehand matches the result. Resampling runs backwards: for each
 * result pixel it finds the place in the source and blends the colours there.
 */
#include "print/reprojection.h"

#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <utility>

#include "document/position_text.h"
#include "geo/datum_shifter.h"
#include "geo/distance.h"
#include "geo/geo_context.h"
#include "geo/utm.h"
#include "mapdata/map_image.h"
#include "prefs/kest_prefs.h"
#include "views/canvas/parallel_for.h"

namespace kest {
namespace {

/// Positions are converted exactly this many pixels apart, and interpolated in between.
constexpr int kExactStep = 32;
// Matches the 24 bits per pixel that Reproject allocates.
constexpr int kChannels = 3;

// Points come in as NAD83, so only NAD27 needs a shift, and it comes before the UTM conversion.
// The result has x to the east and y to the north, in metres or degrees.
QPointF Project(CGeoPoint point, const CoordinateSystem& system) {
    if (system.datum == Datum::kNad27) GetDatumShifter().ShiftPoint(point, DatumShift::kToNad27);
    if (!system.IsUtm()) return {point.GetLongitude(), point.GetLatitude()};
    const UtmPoint utm = GeoToUtm(point, system.datum, system.utmZone);
    return {utm.easting, utm.northing};
}

CGeoPoint Unproject(QPointF place, const CoordinateSystem& system) {
    if (system.IsUtm()) return UtmToGeo({place.y(), place.x(), system.utmZone}, system.datum);
    CGeoPoint point = CGeoPoint::FromDegrees(place.x(), place.y());
    if (system.datum == Datum::kNad27) GetDatumShifter().ShiftPoint(point, DatumShift::kToNad83);
    return point;
}

/// Parallels curve in UTM, so the corners alone would not do.
QRectF ProjectBounds(const CGeoRect& area, const CoordinateSystem& system) {
    // Gives 33 points along the north edge and 33 along the south, corners included. Their order
    // in the polygon does not matter, as only its bounding rectangle is used.
    constexpr int kSteps = 32;
    QPolygonF outline;
    for (int step = 0; step <= kSteps; ++step) {
        const int64_t x = area.left + area.Width() * step / kSteps;
        outline << Project({x, area.top}, system) << Project({x, area.bottom}, system);
    }
    return outline.boundingRect();
}

/// As fine as the source's. In UTM they are square, and a whole number of centimetres.
QSizeF ChoosePixelSize(const CGeoRect& area, PixelSize size, const CoordinateSystem& system) {
    const QSizeF degrees(area.GetWidthDegrees() / size.width(),
                         area.GetHeightDegrees() / size.height());
    if (!system.IsUtm()) return degrees;
    const CGeoPoint center = area.CenterPoint();
    // The finer of the two directions decides, so neither loses detail.
    const double miles = std::min(degrees.width() / DegreesLongitudePerMile(center),
                                  degrees.height() / DegreesLatitudePerMile(center));
    // Rounds to centimetres: 2.4384 metres become 243.84, then 244, then 2.44.
    const double meters = std::round(MilesToKilometers(miles) * 1000 * 100) / 100;
    return {meters, meters};
}

/// NAD83 degrees are the picture's own rows and columns.
bool NeedsResampling(const CoordinateSystem& system) {
    return system.IsUtm() || system.datum != Datum::kNad83;
}

PixelSize SizeOf(const QRectF& bounds, QSizeF pixel) {
    // At least one pixel each way, so a very small area still gives a picture.
    return {std::max(1, RoundToInt(bounds.width() / pixel.width())),
            std::max(1, RoundToInt(bounds.height() / pixel.height()))};
}

/// Blends the four pixels around `at`, where whole numbers are pixel centres. Leaves `result`
/// alone outside the picture.
void Sample(const RasterImage& source, QPointF at, uint8_t* result) {
    const int lastX = source.Width() - 1;
    const int lastY = source.Height() - 1;
    // The outer pixels reach half a pixel beyond their centres. A place in that rim is accepted,
    // and the clamping below gives it the colour of the edge.
    if (at.x() < -0.5 || at.y() < -0.5 || at.x() > lastX + 0.5 || at.y() > lastY + 0.5) return;
    const double x = std::clamp<double>(at.x(), 0, lastX);
    const double y = std::clamp<double>(at.y(), 0, lastY);
    const int column = static_cast<int>(x);
    const int row = static_cast<int>(y);
    const uint8_t* upper = source.At(column, row);
    const uint8_t* lower = source.At(column, std::min(row + 1, lastY));
    // In the last column the right neighbour is the pixel itself, as the lower one is in the last
    // row, so nothing is read past the picture.
    const int next = column < lastX ? kChannels : 0;
    for (int i = 0; i < kChannels; ++i) {
        // At x = 2.25, values of 100 in column 2 and 200 in column 3 give 100 + 100 * 0.25 = 125.
        const double above = upper[i] + (upper[i + next] - upper[i]) * (x - column);
        const double below = lower[i] + (lower[i + next] - lower[i]) * (x - column);
        result[i] = static_cast<uint8_t>(std::lround(above + (below - above) * (y - row)));
    }
}

void ResampleRow(const CMapImage& source, const CoordinateSystem& system, const GeoReference& place,
                 RasterImage& result, int row) {
    // Finds the source position of a result pixel. Adding 0.5 takes the centre of the result
    // pixel; subtracting 0.5 at the end returns to the counting of Sample, where whole numbers are
    // centres.
    const auto sourceOf = [&](int column) {
        const CGeoPoint point = Unproject({place.left + (column + 0.5) * place.pixelWidth,
                                           place.top - (row + 0.5) * place.pixelHeight},
                                          system);
        const CGeoRect& bounds = source.bounds;
        const double across =
            FixedToDegrees(point.DeltaX(bounds.TopLeft())) / bounds.GetWidthDegrees();
        const double down =
            FixedToDegrees(point.DeltaY(bounds.TopLeft())) / bounds.GetHeightDegrees();
        return QPointF(across * source.image.Width() - 0.5, down * source.image.Height() - 0.5);
    };
    QPointF to = sourceOf(0);
    for (int start = 0; start < result.Width(); start += kExactStep) {
        // The end of one stretch is the start of the next, so each exact position is computed
        // once. A row of 100 pixels needs five, at columns 0, 32, 64, 96 and 128; the last lies
        // beyond the row and only guides the interpolation.
        const QPointF from = std::exchange(to, sourceOf(start + kExactStep));
        for (int i = 0; i < std::min(kExactStep, result.Width() - start); ++i)
            Sample(source.image, from + (to - from) * i / kExactStep, result.At(start + i, row));
    }
}

}  // namespace

int CoordinateSystem::GetEpsgCode() const {
    const bool old = datum == Datum::kNad27;
    if (!IsUtm()) return old ? 4267 : 4269;
    // The two zones of the western Aleutians were registered later, and apart from the others.
    constexpr int kFirstAleutianZone = 59;
    // Zone 60 gives 3371 for NAD27 and 3373 for NAD83. Below zone 59 the number is added to a
    // base, so zone 10 in NAD83 is 26910.
    if (utmZone >= kFirstAleutianZone) return (old ? 3370 : 3372) + utmZone - kFirstAleutianZone;
    return (old ? 26700 : 26900) + utmZone;
}

std::optional<CoordinateSystem> ChooseExportSystem(const CGeoRect& area) {
    const PrintPrefs& prefs = Prefs().PrintSettings;
    const bool asDisplayed = prefs.ProExportUseCurrentCS == 0;
    const Datum chosen = prefs.ProExportDatum == 0 ? Datum::kNad27 : Datum::kNad83;
    CoordinateSystem system{asDisplayed ? GetDisplayDatum() : chosen};
    // Degrees suit any area, so the limits below apply to UTM alone.
    if (!(asDisplayed ? IsUtmDisplayed() : prefs.ProExportCS == 1)) return system;

    constexpr double kWidestDegrees = 24;
    // The whole picture goes into a single zone, which distorts more the further it reaches. 24
    // degrees are the width of four zones. Areas reaching south of the equator or beyond the UTM
    // bands give no system at all.
    if (area.GetWidthDegrees() > kWidestDegrees || area.GetSouth() < 0 ||
        GeoToUtm(area.TopLeft(), system.datum).band == kNoUtmBand) {
        return std::nullopt;
    }
    // An area from 123 to 118 degrees west has its centre at 120.5 west, and so goes into zone 10.
    system.utmZone = GeoToUtm(area.CenterPoint(), system.datum).zone;
    return system;
}

PixelSize GetReprojectedSize(const CGeoRect& area, PixelSize size, const CoordinateSystem& system) {
    // The test for an empty size also keeps ChoosePixelSize from dividing by zero.
    if (!NeedsResampling(system) || size.isEmpty()) return size;
    return SizeOf(ProjectBounds(area, system), ChoosePixelSize(area, size, system));
}

std::optional<GeoReference> Reproject(CMapImage& picture, const CoordinateSystem& system) {
    const QRectF bounds = ProjectBounds(picture.bounds, system);
    const QSizeF pixel = ChoosePixelSize(picture.bounds, picture.GetSize(), system);
    // A QRectF has its larger y at the bottom; that is north here.
    GeoReference place{system.GetEpsgCode(), system.IsUtm(), bounds.left(),
                       bounds.bottom(),      pixel.width(),  pixel.height()};

    if (NeedsResampling(system)) {
        RasterImage result;
        const PixelSize size = SizeOf(bounds, pixel);
        // A failed allocation returns before the picture is touched.
        if (Failed(result.AllocateUnfilled(size.width(), size.height(), 24))) return std::nullopt;
        // Sample writes nothing outside the source, so the corners around a turned outline stay
        // white.
        result.Fill(255);
        // The rows can run at the same time because each writes only its own row and merely reads
        // the source.
        ParallelFor(result.Height(), [&](size_t row) {
            ResampleRow(picture, system, place, result, static_cast<int>(row));
        });
        // Only now may the source go, since every row has read from it.
        picture.image = std::move(result);
    }
    // The Aleutians west of the date line are held as longitudes below -180.
    if (!system.IsUtm() && bounds.center().x() < -180) place.left += 360;
    return place;
}

}  // namespace kest
