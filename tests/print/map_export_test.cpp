/*
 * Exports the area to files and to the clipboard and has outside tools, ImageMagick and GDAL,
 * judge the results, so that a mistake shared by the program's own writer and reader cannot hide.
 * Every test starts on the disk page, where the export command asks for a file name and a type and
 * then writes. The output folder is the common evidence: its listing shows what was written, what
 * was refused and what was cleaned up. Pictures are compared pixel by pixel to find where a note
 * or a label was drawn.
 */
#include <QClipboard>
#include <QGuiApplication>

#include "geo/datum_shifter.h"
#include "platform/base/paths.h"
#include "platform/base/safe_file.h"
#include "platform/services/qt_text.h"
#include "print/export_license_dlg.h"
#include "print/reprojection.h"
#include "print_fixture.h"
#include "support/failing_write.h"

namespace kest::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The type number of a GeoTIFF, both as the choice in the file prompt and as an argument of
// Output(). The plain picture types are 1 to 11, and 12 is refused.
constexpr int kGeoTiff = 13;

class MapExportTest : public PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        // With the disk page already active, the first export command of a test writes at once
        // instead of only switching pages.
        SelectArea(ExportTarget::kDisk);
    }

    Path File(const char* name) const { return output / name; }
    // The expected lists depend on the order as well as on the names: hike.TIF stands after
    // hike.tfw, so case plays no part in the sorting.
    std::vector<std::string> Files() const { return ListFolder(output.Root()); }

    // OK must be disabled until one of the two choices is made. Declining is confirmed with the
    // same button, so the choice alone decides whether a file is written.
    void ExpectTerms(int choice = CExportLicenseDlg::kIdAgree) {
        prompts.ExpectDialog(Drive([choice](DialogDriver& dialog) {
            EXPECT_FALSE(dialog.IsEnabled(kIdOk));
            dialog.Click(choice);
            dialog.Ok();
        }));
    }

    static void WantSideFiles() {
        PrintPrefs& prefs = Prefs().PrintSettings;
        prefs.ProExportTFW = prefs.ProExportPRJ = prefs.ProExportTAB = 1;
    }

    void ExportGeoTiff() {
        // An empty folder keeps the question about replacing a file from appearing and lets the
        // listing show this export alone. Anything needed from an earlier export has to be read
        // before this call.
        for (const std::string& name : Files()) std::filesystem::remove(output / name);
        prompts.ExpectFile(File("hike"), kGeoTiff);
        ExpectTerms();
        Run(kIdExportMapToDisk);
    }

    /// The centre of what differs clearly between two pictures, counted from their outer corner.
    static QPointF CenterOfChange(const RasterImage& before, const RasterImage& after) {
        // Starts as a null rectangle, which takes on the first changed pixel when united with it.
        // Both pictures must have the same size, as the loops run over the second and read the
        // first at the same places.
        QRect changed;
        for (int y = 0; y < after.Height(); ++y) {
            for (int x = 0; x < after.Width(); ++x) {
                // The threshold of 60 grey levels passes over faint differences, which would
                // otherwise stretch the box and shift its centre.
                if (std::abs(GreyOf(before.GetColor(x, y)) - GreyOf(after.GetColor(x, y))) > 60)
                    changed |= QRect(x, y, 1, 1);
            }
        }
        // The conversion matters: for columns 10 to 14, QRectF gives 12.5, measured from the outer
        // edge as GDAL does, while QRect::center() would give the whole number 12.
        return QRectF(changed).center();
    }

    /// Where GDAL puts a longitude and latitude of the file's own datum.
    /// The world file repeats the GeoTIFF's own numbers to their last digits; a pixel is small
    /// enough in degrees that a few decimals fewer would move the far edge by many.
    void ExpectTheWorldFileOfTheGeoTiff() const {
        // Only the georeferencing inside the TIFF may be read here; by default GDAL could take it
        // from a side file, and the world file would be compared with itself. The rest of the pipe
        // cuts the six numbers out of the JSON and separates them by blanks.
        std::istringstream internal(RunJudge(
            "GDAL_GEOREF_SOURCES=INTERNAL gdalinfo -json " + Quoted(File("hike.TIF")) +
            " | tr -d ' \\n' | sed -n 's/.*\"geoTransform\":\\[\\([^]]*\\)].*/\\1/p' | tr , ' '"));
        double t[6] = {};
        for (double& number : t) internal >> number;
        // GDAL gives the outer corner of the top left pixel and a world file gives its centre,
        // hence the added halves: a corner at 100 with pixels 2 wide becomes 101.
        const double expected[] = {t[1], t[2], t[4], t[5], t[0] + t[1] / 2, t[3] + t[5] / 2};
        std::istringstream world(ReadText(File("hike.tfw")));
        for (const double number : expected) {
            double written = 0;
            world >> written;
            // The relative part holds large coordinates to about ten digits, and the fixed part
            // leaves some room where the expected number is zero.
            EXPECT_NEAR(written, number, 1e-12 + std::abs(number) * 1e-10);
        }
    }

    // Runs gdaltransform backwards, from a position on the ground to a pixel. The source names the
    // georeferencing that GDAL may use, so one picture can be tested through its own tags, its TAB
    // file or its world file. Eight decimals of a degree are about a millimetre.
    static QPointF Locate(const Path& file, const std::string& source, CGeoPoint point,
                          const std::string& epsg) {
        std::istringstream answer(
            RunJudge(QString("echo %1 %2 | GDAL_GEOREF_SOURCES=%3 gdaltransform -i -t_srs %4 %5")
                         .arg(point.GetLongitude(), 0, 'f', 8)
                         .arg(point.GetLatitude(), 0, 'f', 8)
                         .arg(source.c_str(), epsg.c_str(), Quoted(file).c_str())
                         .toStdString()));
        QPointF pixel;
        // The tool prints a height as a third number, which is left unread.
        answer >> pixel.rx() >> pixel.ry();
        return pixel;
    }
};

TEST_F(MapExportTest, EveryTypeGivesItsFormatUnderItsOwnExtension) {
    const char* const expected[][2] = {
        {"hike.BMP", "BMP"}, {"hike.BMP", "BMP"},  {"hike.EPS", nullptr}, {"hike.GIF", "GIF"},
        {"hike.GIF", "GIF"}, {"hike.JPG", "JPEG"}, {"hike.JPG", "JPEG"},  {"hike.JPG", "JPEG"},
        {"hike.PCX", "PCX"}, {"hike.TIF", "TIFF"}, {"hike.TIF", "TIFF"}};
    // Without header and grid labels the picture holds the map alone, so its size can be compared
    // with the geometry's pixels.
    Sheet().Settings().Header = Sheet().Settings().GridLabels = false;
    const PixelRect pixels = Sheet().GetGeometry().GetPixels();
    int type = 0;
    for (const auto& [name, format] : expected) {
        // The types are numbered from 1 in the order of the table. The name always asks for .jpg,
        // which shows that the type decides the extension and replaces the one typed.
        prompts.ExpectFile(File("hike.jpg"), ++type);
        Run(kIdExportMapToDisk);
        ASSERT_THAT(Files(), ElementsAre(name));
        if (format) {
            EXPECT_THAT(RunJudge("identify -format '%wx%h %m' " + Quoted(File(name))),
                        HasSubstr(std::to_string(pixels.Width()) + "x" +
                                  std::to_string(pixels.Height()) + " " + format));
        } else {
            // An EPS file is known by its first line instead of by a size in pixels.
            EXPECT_THAT(RunJudge("head -1 " + Quoted(File(name))), HasSubstr("EPSF"));
        }
        std::filesystem::remove(File(name));
    }

    prompts.ExpectFile(File("hike"), 12);
    prompts.Expect("That file type extension is not supported");
    Run(kIdExportMapToDisk);
    // The prompt came up with 11, the last type that was written, and the refused 12 does not
    // replace it as the remembered format.
    EXPECT_EQ(prompts.FilePrompts().back().filterIndex, 11);
    EXPECT_EQ(Prefs().LastSaveFormat, 11);
    EXPECT_THAT(Files(), IsEmpty());
}

TEST_F(MapExportTest, TheClipboardGetsWhatTheFileGetsWithoutTheRedFrame) {
    prompts.ExpectFile(File("hike"), 1);
    Run(kIdExportMapToDisk);
    // Coming from the disk page, this command only switches to the clipboard page; the click on
    // the output button does the copying.
    Run(kIdCopyMap);
    Page().Click(CPrintPage::kIdOutput);
    const QImage copied = QGuiApplication::clipboard()->image();
    // QImage treats pictures of different formats as unequal even when their pixels agree, so the
    // copy is converted first.
    EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32), QImage(FromPath(File("hike.BMP"))));
    // The copy is taller than the map's own pixels because it also holds the parts around the map.
    EXPECT_GT(copied.height(), Sheet().GetGeometry().GetPixels().Height());
    EXPECT_TRUE(BoundsOf(copied, [](QColor color) { return color == Qt::red; }).isEmpty());
    if (qEnvironmentVariableIsSet("KEST_SCREENSHOTS"))
        copied.save(qEnvironmentVariable("KEST_SCREENSHOTS") + "/copied.png");
}

// A label of the document that stood near the edge of the area was cut there, on paper and in
// pictures alike.
TEST_F(MapExportTest, ALabelAnchoredNearTheEdgeMovesInToBeReadWhole) {
    Sheet().Settings().Header = Sheet().Settings().GridLabels = false;
    Prefs().GridOn = 0;
    const CGeoRect area = Sheet().GetArea();
    const MapScale scale = Sheet().GetGeometry().GetMapScale();
    // Turns a distance in pixels of the picture into map units, so that the anchors below can be
    // set a pixel or two from an edge at any scale.
    const auto inside = [&](int64_t pixels) { return pixels * scale.unitsPerPixelX; };
    const auto down = [&](int64_t pixels) { return pixels * scale.unitsPerPixelY; };
    const auto copy = [] {
        EXPECT_TRUE(Sheet().Output({}, CMapSheet::kToClipboard));
        return QGuiApplication::clipboard()->image();
    };
    // Taken while the document has no label; every later picture is compared with this one.
    const QImage bare = copy();
    // The box of the pixels that the label changed.
    const auto labelAt = [&](int64_t x, int64_t y) {
        Map().AddTextLabel(Map().GeoToClient(CGeoPoint(x, y)), "Spring");
        const QImage picture = copy();
        // Removed again before the next call, so each picture holds one label. Taking the front of
        // the list relies on there being no other text in the document.
        Doc().DeleteObject(Doc().m_rootGroup.m_lstTexts.front());
        QRect box;
        for (int row = 0; row < picture.height(); ++row) {
            for (int column = 0; column < picture.width(); ++column) {
                if (picture.pixel(column, row) != bare.pixel(column, row))
                    box |= QRect(column, row, 1, 1);
            }
        }
        return box;
    };
    const CGeoPoint center = area.CenterPoint();
    const QRect whole = labelAt(center.x, center.y);
    // Guards the comparisons below: if no label were drawn at all, every box would be empty and
    // equal in size.
    ASSERT_GT(whole.width(), 20);

    // Each anchor lies one to three pixels inside an edge or a corner. A label cut there would
    // leave a smaller box than the one in the centre, so equal sizes mean that it was moved and
    // not clipped.
    const struct {
        const char* edge;
        CGeoPoint anchor;
    } rows[] = {
        {"east", {area.right - inside(3), center.y}},
        {"west", {area.left + inside(3), center.y}},
        {"north", {center.x, area.top + down(2)}},
        {"south", {center.x, area.bottom - down(2)}},
        {"north-east", {area.right - inside(1), area.top + down(1)}},
    };
    for (const auto& row : rows) {
        const QRect box = labelAt(row.anchor.x, row.anchor.y);
        EXPECT_EQ(box.size(), whole.size()) << row.edge;
        EXPECT_TRUE(bare.rect().contains(box)) << row.edge;
    }
    // One anchored beyond the edge belongs to a place that is not on the map, as its lettering.
    EXPECT_LT(labelAt(area.right + inside(3), center.y).width(), whole.width() / 2);
}

// The page once gave the map's own pixels, while the pictures also hold the header and the scale
// bars, and a GeoTIFF in UTM has rows and columns of its own.
TEST_F(MapExportTest, ThePagesGiveTheSizeOfWhatTheyWrite) {
    const auto sizeOf = [](const Path& file) {
        return QString::fromStdString(
            RunJudge("identify -quiet -format '%w × %h' " + Quoted(file)));
    };
    PrintPrefs& prefs = Prefs().PrintSettings;
    prefs.ProExportUseCurrentCS = 1;
    for (const bool bare : {false, true}) {
        for (const int utm : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "bare " << bare << ", UTM " << utm);
            Sheet().Settings().Header = Sheet().Settings().GridLabels = !bare;
            prefs.ProExportCS = utm;
            SelectArea(ExportTarget::kDisk);
            // Comes before the BMP because it empties the folder first; in the other order the
            // picture would be gone before it is measured.
            ExportGeoTiff();
            prompts.ExpectFile(File("hike"), 1);
            Page().Click(CPrintPage::kIdOutput);
            const QString picture = sizeOf(File("hike.BMP"));
            const QString geoTiff = sizeOf(File("hike.TIF"));
            // The second line appears only when the GeoTIFF differs in size from the picture. The
            // two agree in just one of the four cases: no marginalia and no UTM.
            EXPECT_EQ(Page().Text(CPrintPage::kIdSummary),
                      picture + " pixels" + (picture == geoTiff ? "" : "\nGeoTIFF " + geoTiff));
            EXPECT_EQ(picture == geoTiff, bare && !utm);
            if (utm && !bare)
                SaveScreenshot(*Page().Control<QWidget>(CPrintPage::kIdSummary).parentWidget(),
                               "disk-page");

            SelectArea(ExportTarget::kClipboard);
            Page().Click(CPrintPage::kIdOutput);
            const QSize copied = QGuiApplication::clipboard()->image().size();
            EXPECT_EQ(Page().Text(CPrintPage::kIdSummary),
                      QString("%1 × %2 pixels").arg(copied.width()).arg(copied.height()));
            // The same area has to give the same size on both pages, though the clipboard page
            // never mentions a GeoTIFF.
            EXPECT_EQ(Page().Text(CPrintPage::kIdSummary), picture + " pixels");
        }
    }
}

TEST_F(MapExportTest, TheGeoTiffAndEachSideFilePlaceAMarkWithinAPixel) {
    // Each row pairs the settings with the system expected in the file and with the geographic
    // system in which the mark is given to GDAL. Longitude -95.5 lies 84.5 degrees east of -180,
    // in the fifteenth band of six degrees, hence zone 15 in 26915 for NAD83 and in 26715 for
    // NAD27.
    const struct {
        int utm, nad83;
        const char* code;
        const char* geographic;
    } systems[] = {{0, 1, "EPSG:4269", "EPSG:4269"},
                   {0, 0, "EPSG:4267", "EPSG:4267"},
                   {1, 1, "EPSG:26915", "EPSG:4269"},
                   {1, 0, "EPSG:26715", "EPSG:4267"}};
    WantSideFiles();
    PrintPrefs& prefs = Prefs().PrintSettings;
    prefs.ProExportUseCurrentCS = 1;
    // The marker of a numbered note is a circle around its position.
    Sheet().SetAttachNotes(true);

    for (const auto& system : systems) {
        SCOPED_TRACE(system.code);
        prefs.ProExportCS = system.utm;
        prefs.ProExportDatum = system.nad83;
        ExportGeoTiff();
        // Read into memory now, because the second export deletes this file. The two pictures
        // differ by the marker of the note.
        const RasterImage before = ReadWithJudge(File("hike.TIF"));
        CKestNote* note = AddNote(0.007, -0.005, "Mark");
        const CGeoPoint mark = note->GetPosition();
        ExportGeoTiff();
        // Deleted before the next system, whose first picture must not show the mark already. Its
        // position was saved above.
        Doc().DeleteObject(note);
        ASSERT_THAT(Files(), ElementsAre("hike.prj", "hike.tab", "hike.tfw", "hike.TIF"));
        ExpectTheWorldFileOfTheGeoTiff();

        const QPointF seen = CenterOfChange(before, ReadWithJudge(File("hike.TIF")));
        CGeoPoint place = mark;
        // Positions in the document are in NAD83. For a NAD27 file the point is shifted in place,
        // or the mark would seem misplaced by the distance between the two datums.
        if (!system.nad83) {
            ASSERT_TRUE(GetDatumShifter().ShiftPoint(place, DatumShift::kToNad27));
        }
        // A world file holds numbers but no coordinate system, so INTERNAL follows it to supply
        // one.
        for (const char* source : {"INTERNAL", "TABFILE", "WORLDFILE,INTERNAL"}) {
            const QPointF located = Locate(File("hike.TIF"), source, place, system.geographic);
            EXPECT_NEAR(located.x(), seen.x(), 1) << source;
            EXPECT_NEAR(located.y(), seen.y(), 1) << source;
        }
        for (const char* name : {"hike.TIF", "hike.prj"}) {
            EXPECT_THAT(RunJudge("gdalsrsinfo -o epsg " + Quoted(File(name))),
                        HasSubstr(system.code));
        }
    }
}

// UTM zones are northern here: an area may reach down to the equator, and as far as 24 degrees
// across, but no further.
TEST_F(MapExportTest, AnAreaIsExportedInUtmOnlyWithinTheNorthernZones) {
    PrintPrefs& prefs = Prefs().PrintSettings;
    prefs.ProExportUseCurrentCS = 1;
    prefs.ProExportCS = 1;
    const struct {
        double west, north, east, south;
        int zone;  ///< 0 for none.
    } cases[] = {{-96, 10, -95, 0, 15},
                 {-96, 10, -95, -0.01, 0},
                 {-107, 40, -83, 30, 15},
                 {-107, 40, -82.9, 30, 0}};
    for (const auto& [west, north, east, south, zone] : cases) {
        const auto system = ChooseExportSystem(CGeoRect::FromDegrees(west, north, east, south));
        EXPECT_EQ(system ? system->utmZone : 0, zone) << west << " " << east << " " << south;
    }
}

TEST_F(MapExportTest, AGeoTiffNeedsAgreementAndTheTermsShowEvenAfterNo) {
    WantSideFiles();
    Prefs().PrintSettings.ProExportComp = 1;
    prompts.ExpectFile(File("hike"), kGeoTiff);
    ExpectTerms(CExportLicenseDlg::kIdDecline);
    Run(kIdExportMapToDisk);
    // The wording of the type follows the preferences: the compression and the three side files
    // chosen above all appear in it.
    EXPECT_THAT(prompts.FilePrompts().back().filter.toStdString(),
                HasSubstr("|GeoTIFF (PackBits) w/ TFW, PRJ, TAB|*.tif||"));
    EXPECT_THAT(Files(), IsEmpty());

    ASSERT_TRUE(SafeReplace(File("hike.TIF"), "old"));
    prompts.ExpectFile(File("hike"));
    // Refusing to replace the file does not keep the terms from being shown, and agreeing to them
    // does not overturn the refusal: the three bytes of "old" remain.
    prompts.Expect("hike.TIF already exists.\nDo you want to replace it?", Answer::No);
    ExpectTerms();
    Run(kIdExportMapToDisk);
    EXPECT_EQ(std::filesystem::file_size(File("hike.TIF")), 3U);
}

TEST_F(MapExportTest, FailuresAreReportedAndLeaveNoFile) {
    WantSideFiles();
    prompts.Expect("Could not create file");
    // Calling Output() directly passes by the file prompt and the terms, so only the error message
    // is queued.
    EXPECT_FALSE(Sheet().Output(FromPath(File("missing/hike.TIF")), kGeoTiff));
    {
        // Lives only in this block, so that the exports after it can write again.
        const FailingWrite full(1);
        prompts.Expect("Disk is full");
        EXPECT_FALSE(Sheet().Output(FromPath(File("hike.TIF")), kGeoTiff));
    }
    // An area this large needs a picture that cannot be held in memory; the export must report
    // that and leave no partial file.
    SelectArea(ExportTarget::kDisk, 1.5, 1.5);
    prompts.Expect("Not enough memory to capture map");
    EXPECT_FALSE(Sheet().Output(FromPath(File("hike.BMP")), 1));
    EXPECT_THAT(Files(), IsEmpty());

    SelectArea(ExportTarget::kDisk);
    // A folder that bears the name of the world file makes that side file fail. The export fails
    // as a whole, and no GeoTIFF or other side file may remain, only the folder itself.
    std::filesystem::create_directory(File("hike.tfw"));
    prompts.Expect("Could not create file");
    EXPECT_FALSE(Sheet().Output(FromPath(File("hike.TIF")), kGeoTiff));
    EXPECT_THAT(Files(), ElementsAre("hike.tfw"));
}

}  // namespace
}  // namespace kest::test
