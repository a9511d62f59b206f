/*
 * Writes the small text files that tell other programs where an exported picture lies on the
 * ground. Prepare walks a table that pairs a preference with an extension and a text builder, and
 * writes the files that are wanted; Commit finishes them in a separate step, so the caller can
 * export the picture in between. The builders work from the same GeoreferencedImage, which keeps
 * the files consistent.
 */
#include "print/side_files.h"

#include <cerrno>
#include <utility>

#include "platform/services/prompts.h"
#include "platform/services/qt_text.h"
#include "prefs/kest_prefs.h"

namespace kest {
namespace {

struct DatumNames {
    const char* system;
    const char* datum;
    const char* spheroid;
    int tableNumber;
};

// Any datum other than NAD27 is described as NAD83. The spheroid text carries its own quotes and
// commas, since it fills the brackets of SPHEROID whole.
const DatumNames& NamesOf(Datum datum) {
    static constexpr DatumNames kNad27{"NAD_1927", "North_American_1927",
                                       R"("Clarke_1866",6378206.4,294.9786982)", 62};
    static constexpr DatumNames kNad83{"NAD_1983", "North_American_1983",
                                       R"("GRS_1980",6378137.0,298.257222101)", 74};
    return datum == Datum::kNad27 ? kNad27 : kNad83;
}

// Fixed notation, so that a small pixel size in degrees is not written with an exponent.
QString Number(double value) { return QString::number(value, 'f', 14); }

QString WorldFileText(const GeoreferencedImage& image) {
    const GeoReference& place = image.place;
    QString text;
    // `place` holds the outer corner, but a world file gives the centre of the first pixel: a left
    // of 500,000 with pixels 2 wide becomes 500,001. The height is negative because rows run
    // south.
    for (const double value :
         {place.pixelWidth, 0.0, 0.0, -place.pixelHeight, place.left + place.pixelWidth / 2,
          place.top - place.pixelHeight / 2}) {
        text += Number(value) + '\n';
    }
    return text;
}

QString ProjectionFileText(const GeoreferencedImage& image) {
    const DatumNames& names = NamesOf(image.system.datum);
    QString geographic = QString(R"(GEOGCS["GCS_%1",DATUM["D_%1",SPHEROID[%2]],)"
                                 R"(PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]])")
                             .arg(names.datum, names.spheroid);
    if (!image.system.IsUtm()) return geographic;
    // Zone 15, for example, gets the central meridian 6 * 15 - 183 = -93.
    return QString(R"(PROJCS["%1_UTM_Zone_%2N",%3,PROJECTION["Transverse_Mercator"],)"
                   R"(PARAMETER["False_Easting",500000.0],PARAMETER["False_Northing",0.0],)"
                   R"(PARAMETER["Central_Meridian",%4.0],PARAMETER["Scale_Factor",0.9996],)"
                   R"(PARAMETER["Latitude_Of_Origin",0.0],UNIT["Meter",1.0]])")
        .arg(names.system, QString::number(image.system.utmZone), geographic,
             QString::number(image.system.GetCentralMeridian()));
}

QString TableFileText(const GeoreferencedImage& image) {
    const GeoReference& place = image.place;
    const int width = image.size.width();
    const int height = image.size.height();
    QStringList corners;
    // Clockwise from the north-west. `width` and `height` lie one past the last pixel, so the
    // points mark the picture's outer corners and not pixel centres.
    for (const auto& [x, y] : {std::pair(0, 0), {width, 0}, {width, height}, {0, height}}) {
        corners << QString(R"(  (%1,%2) (%3,%4) Label "Pt %5")")
                       .arg(Number(place.left + x * place.pixelWidth),
                            Number(place.top - y * place.pixelHeight))
                       .arg(x)
                       .arg(y)
                       .arg(corners.size() + 1);
    }
    const int datum = NamesOf(image.system.datum).tableNumber;
    const QString system = image.system.IsUtm()
                               ? QString("8, %1, \"m\", %2, 0, 0.9996, 500000, 0\n  Units \"m\"")
                                     .arg(datum)
                                     .arg(image.system.GetCentralMeridian())
                               : QString("1, %1\n  Units \"degree\"").arg(datum);
    // One call to arg fills in all three, so a "%2" within the file name is left alone. Quotes in
    // the name are doubled to keep the string closed.
    return QString(
               "!table\n!version 300\n!charset WindowsLatin1\n\nDefinition Table\n"
               "  File \"%1\"\n  Type \"RASTER\"\n%2\n  CoordSys Earth Projection %3\n")
        .arg(FromPath(image.path.filename()).replace('"', "\"\""), corners.join(",\n"), system);
}

struct SideFileKind {
    int PrintPrefs::*wanted;
    const char* extension;
    QString (*text)(const GeoreferencedImage&);
};

constexpr SideFileKind kSideFiles[] = {
    {&PrintPrefs::ProExportTFW, ".tfw", WorldFileText},
    {&PrintPrefs::ProExportPRJ, ".prj", ProjectionFileText},
    {&PrintPrefs::ProExportTAB, ".tab", TableFileText},
};

// Judges by errno, so it has to run before another call changes that.
bool ReportFailure() {
    ShowWarning(errno == ENOSPC ? "Disk is full" : "Could not create file", kDefaultCaption);
    return false;
}

}  // namespace

bool CSideFiles::Prepare(const GeoreferencedImage& image) {
    for (const SideFileKind& kind : kSideFiles) {
        if (!(Prefs().PrintSettings.*kind.wanted)) continue;
        // The file stays in m_files, still uncommitted, until Commit is called.
        SafeFile& file = m_files.emplace_back(Path(image.path).replace_extension(kind.extension));
        if (!file.WriteAt(0, AsBytes(ToCp1252(WithCrLf(kind.text(image)))))) return ReportFailure();
    }
    return true;
}

bool CSideFiles::Commit() {
    // Stops at the first failure, leaving the later files uncommitted. If no side file was wanted,
    // the list is empty and this succeeds.
    return std::ranges::all_of(m_files, &SafeFile::Commit) || ReportFailure();
}

}  // namespace kest
