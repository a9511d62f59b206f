/*
 * Builds two sample documents in memory and saves them: a park with the hikes nearest to the
 * central town, and a tutorial on the first of these hikes. Each document lives in a Studio, which
 * serves as its host application. The trails come from the invented world's roads, and their
 * points become routes, waypoints, notes and a painted summit view. The objects must be in the
 * document before Save, which derives the start position from them.
 */
#include <QPainter>
#include <QTemporaryDir>

#include "document/format/document_writer.h"
#include "document/kest_doc.h"
#include "document/objects/note_photo.h"
#include "document/styles/kest_style_table.h"
#include "geo/region_boxes.h"
#include "mapdata/catalog_manager.h"
#include "prefs/kest_prefs.h"
#include "sampledata/output.h"
#include "sampledata/sheet/inks.h"
#include "sampledata/world/places.h"
#include "sampledata/world/roads.h"
#include "sampledata/world/terrain.h"
#include "sampledata/writers.h"

namespace kest::sample {
namespace {

constexpr double kFeetPerMetre = 3.28084;
constexpr int kDetailedLevel = 5;
constexpr size_t kHikes = 3;

/// Just enough of an application for a document to be built: an empty data folder, and no discs.
class Studio final : public CAppHost, private CCatalogHost {
public:
    Studio() {
        m_styles.ReadPrefs(&m_prefs);
        document.SetRegion(GetRegionCode(), true);
    }

private:
    QString GetDataPath() const override { return m_folder.path() + '/'; }
    QString GetDocumentFolder() const override { return GetDataPath(); }
    void SetDocumentFolder(const QString&) override {}
    void SetPreviousFile(const QString&) override {}
    QString GetRegionCode() const override { return "US1"; }
    void SetRegion(const QString&) override {}
    CGeoRect GetRegionBounds() const override { return Lower48Box(); }
    CCatalogManager& GetCatalogManager() override { return m_catalogs; }

    // With no discs there is nothing to ask for, so these questions get a no or an empty answer.
    bool HasRegionDefinition() const override { return false; }
    void UpdateDimUnavailableLevel() override {}
    void CacheMapsToTemp(const CGeoPoint&, int) override {}
    DiscAnswer AskForOtherDisc(const QString&, const QString&) override { return {}; }
    bool AskForUnseenDisc(const QString&) override { return false; }

    // Members are built in this order and destroyed in reverse. The folder comes first because the
    // initializer of the styles calls GetDataPath(), and it is removed from disk last. The
    // document comes at the end, since it gets the whole studio as its host.
    QTemporaryDir m_folder;
    CKestPrefs m_prefs;
    CKestStyleTable m_styles{m_prefs, GetDataPath()};
    CCatalogManager m_catalogs{*this, m_prefs};

public:
    CKestDoc document{*this};
};

CGeoPoint ToGeo(Spot spot) { return CGeoPoint::FromDegrees(spot.longitude, spot.latitude); }

int FeetAt(Spot spot) { return static_cast<int>(std::lround(ElevationAt(spot) * kFeetPerMetre)); }

/// The trails whose summits are nearest to the central town, the nearest first.
std::vector<Road> ChooseHikes() {
    std::vector<Road> trails;
    std::ranges::copy_if(Roads(), std::back_inserter(trails),
                         [](const Road& road) { return road.kind == RoadKind::Trail; });
    std::ranges::sort(trails, {}, [](const Road& trail) {
        return (ToPlane(trail.line.back()) - ToPlane(CentralTown().spot)).Length();
    });
    // Taking the smaller number keeps resize from adding blank roads when there are fewer than
    // three trails. WriteDemoMaps still needs at least one, for the tutorial.
    trails.resize(std::min(trails.size(), kHikes));
    return trails;
}

/// What someone at `from` sees towards `to`: ridge behind ridge, paler with distance.
QImage PaintView(Spot from, Spot to) {
    constexpr QSize kSize(CKestNote::kMaxPhotoSize, 156);
    constexpr int kRidges = 14;
    constexpr double kHorizon = 62;
    constexpr double kPixelsPerSlope = 420;
    constexpr Rgba kHaze = 0xFFD5E3EE;
    constexpr Rgba kForest = 0xFF2C5A2E;

    QImage photo(kSize, QImage::Format_RGB32);
    QPainter painter(&photo);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QLinearGradient sky(0, 0, 0, kHorizon);
    sky.setStops({{0, QColor(0x6F, 0xA8, 0xDC)}, {1, QColor(kHaze)}});
    painter.fillRect(photo.rect(), sky);

    const Vec eye = ToPlane(from);
    const Vec sight = ToPlane(to) - eye;
    // Scaled to a length of 1, so the two spots must be different places.
    const Vec ahead = sight * (1 / sight.Length());
    const Vec right{ahead.y, -ahead.x};
    // Paints from far to near, so that each ridge covers what lies behind it. The distances grow
    // by a constant factor, from about 0.8 km for ridge 1 to about 29 km for ridge 14.
    for (int ridge = kRidges; ridge > 0; --ridge) {
        const double kilometres = 0.6 * std::pow(1.32, ridge);
        // The two bottom corners come first, so the polygon closes along the picture's lower edge
        // and right side.
        QPolygonF outline{QPointF(kSize.width(), kSize.height()), QPointF(0, kSize.height())};
        for (int x = 0; x <= kSize.width(); x += 2) {
            // Runs from -0.5 to 0.5, so the strip of ground seen is as wide as it is far away: a
            // view of about 53 degrees.
            const double aside = static_cast<double>(x) / kSize.width() - 0.5;
            const Spot ground = ToSpot(eye + (ahead + right * aside) * kilometres);
            const double slope = (ElevationAt(ground) - ElevationAt(from)) / (kilometres * 1000);
            // Ground 100 m above the eye at 2 km has a slope of 0.05, which puts it 21 pixels
            // above the horizon, at y = 41.
            outline << QPointF(x, kHorizon - slope * kPixelsPerSlope);
        }
        painter.setBrush(
            QColor(Blend(kForest, kHaze, 0.85f * static_cast<float>(ridge) / kRidges)));
        painter.drawPolygon(outline);
    }
    return photo;
}

// The folder takes ownership of the note. The reference is for filling in more fields, as
// AddSummitNote does.
CKestNote& AddNote(CKestGroup& folder, Spot spot, const QString& text) {
    return *folder.AddNote(std::make_unique<CKestNote>(ToGeo(spot), text));
}

void AddSummitNote(CKestGroup& folder, const Road& trail, const QString& text) {
    const QImage photo = PaintView(trail.line.back(), CentralTown().spot);
    CKestNote& note = AddNote(folder, trail.line.back(), text);
    note.m_photoData = EncodePhoto(photo);
    note.m_nPhotoWidth = photo.width();
    note.m_nPhotoHeight = photo.height();
    note.m_strPhotoFile = "view.jpg";
    note.m_strPhotoCaption = "Looking towards " + QString::fromStdString(CentralTown().name);
}

/// The trail as a freehand route, and its first stage as a GPS route.
void AddHike(CKestDoc& document, const Road& trail, int number) {
    CKestRoute* route = document.m_rootGroup.m_lstRoutes.Emplace(
        ToGeo(trail.line.front()), GetStyleTable().GetDefaultRouteStyle(), 1, 1);
    // The route was started with the first spot, so the rest follow from the second.
    for (const Spot spot : std::span(trail.line).subspan(1)) route->AddPoint(ToGeo(spot), 1, 1);
    route->m_strName = QString::fromStdString(trail.name);
    // Comes after the last point, so that the length covers the whole trail.
    route->CalcLength();

    CKestGpsRoute* gpsRoute = document.AddGpsRoute(QString("HIKE %1").arg(number));
    // The rest stop is a third of the way through the list of points: with 30 points it is index
    // 10.
    const std::pair<QString, Spot> stops[] = {{"START %1", trail.line.front()},
                                              {"REST %1", trail.line[trail.line.size() / 3]}};
    for (const auto& [name, spot] : stops)
        gpsRoute->AddWaypoint(document.AddWaypoint(name.arg(number), ToGeo(spot), FeetAt(spot)));
}

void FillPark(CKestDoc& document, const std::vector<Road>& hikes) {
    AddNote(
        document.m_rootGroup, CentralTown().spot,
        "An invented park\r\n\r\nThe sample maps show no real place, so this park is made up as "
        "well. Its best hikes are drawn in red. Each has a note with a picture at its summit.");
    CKestGroup& folder = *document.m_rootGroup.AddFolder(std::make_unique<CKestGroup>("Day hikes"));
    int number = 0;
    for (const Road& trail : hikes) {
        AddHike(document, trail, ++number);
        AddSummitNote(folder, trail,
                      QString("%1\r\n\r\nFrom the road at %2 feet up to the summit at %3 feet.")
                          .arg(QString::fromStdString(trail.name))
                          .arg(FeetAt(trail.line.front()))
                          .arg(FeetAt(trail.line.back())));
    }
}

void FillTutorial(CKestDoc& document, const Road& trail) {
    // Picks a point by its place in the list, not by distance walked. With 20 points, along(1) is
    // index 4 and along(3) is index 12.
    const auto along = [&](size_t fifths) { return trail.line[trail.line.size() * fifths / 5]; };
    CKestGroup& notes = document.m_rootGroup;
    AddHike(document, trail, 1);
    AddNote(notes, along(1),
            "1. Add a note\r\n\r\nChoose Tool > Notes and Photos, click on the map, and type. The "
            "first line becomes the note's title.");
    AddNote(notes, along(3),
            "2. Change a note\r\n\r\nSelect it in the list and click Edit. You can then format its "
            "text, and give it a link to a web page or a file with the Link button.");
    AddSummitNote(
        notes, trail,
        "3. Add a photo\r\n\r\nWhile you edit a note, click Photo and choose a picture. A "
        "small copy is saved with the map, like this one.");
}

void Save(CKestDoc& document, const Path& file) {
    document.OnObjectsChanged(nullptr, true);
    document.SetStartPosition({kDetailedLevel, document.GetDocumentRect().CenterPoint()});
    WriteFile(file, WriteDocument(document, file.filename().c_str(), false));
}

}  // namespace

void WriteDemoMaps(const Path& folder) {
    const std::vector<Road> hikes = ChooseHikes();
    {
        // The block ends this studio, and removes its folder, before the next one is built, so the
        // two never exist together.
        Studio studio;
        FillPark(studio.document, hikes);
        Save(studio.document, folder / "National Parks.kso");
    }
    Studio studio;
    FillTutorial(studio.document, hikes.front());
    Save(studio.document, folder / "Tutorial.kso");
}

}  // namespace kest::sample
