/*
 * Takes documents from new to closed in temporary folders: saving, opening, choosing a region,
 * titling, copying from a disc and caching maps. Where a question is due, its answer is queued
 * before the call that raises it. The last two tests share a fixture that puts two quads on a disc
 * and counts how often the user is asked about caching.
 */
#include "document/kest_doc_manager.h"
#include "imaging/image_codec.h"
#include "platform/base/folders.h"
#include "platform/base/paths.h"
#include "support/document/document_fixture.h"
#include "support/document/fake_map_view.h"
#include "support/failing_write.h"
#include "support/mapdata/quad_fixture.h"

namespace kest::test {
namespace {

using DocumentLifeTest = DocumentTest;

TEST_F(DocumentLifeTest, NewOffersToSaveAndTakesTheNextUntitledName) {
    // Both names count as taken whatever their case: Untitled.kso and Untitled2.kso are in use, so
    // the number goes on to 3.
    folder.Write("untitled.kso");
    folder.Write("Untitled2.kso");
    doc.OnNewDocument();
    EXPECT_EQ(doc.GetPathName(), folder / "Untitled3.kso");

    doc.OnObjectsChanged(doc.AddWaypoint("A", Place(), 0), false);
    prompts.Expect("Save changes to current file?", Answer::Cancel);
    EXPECT_FALSE(doc.OnNewDocument());
    prompts.Expect("Save changes to current file?", Answer::Yes);
    // An empty path is a file dialog closed without a choice: the save is given up, so New gives
    // up too and the waypoint survives.
    prompts.ExpectFile({});
    EXPECT_FALSE(doc.OnNewDocument());
    ASSERT_TRUE(doc.FindWaypoint("A"));

    const Path path = folder.MakeFolder("Trips") / "Trip.kso";
    prompts.Expect("Save changes to current file?", Answer::Yes);
    prompts.ExpectFile(path);
    EXPECT_TRUE(doc.OnNewDocument());
    EXPECT_FALSE(doc.FindWaypoint("A") || doc.IsModified());
    // The untitled name is now sought in the folder of the last save; Trips holds no such file, so
    // it gets no number.
    EXPECT_EQ(doc.GetPathName(), folder / "Trips/Untitled.kso");

    ASSERT_TRUE(doc.OpenDocumentFile(path));
    doc.OnObjectsChanged(doc.AddWaypoint("B", Place(), 0), false);
    // No file dialog is expected, since the document already has a path. The count of 2 below, A
    // from the first save and B from this one, shows that Yes wrote the file.
    prompts.Expect("Save changes to current file?", Answer::Yes);
    EXPECT_TRUE(doc.OnNewDocument());
    ASSERT_TRUE(doc.OpenDocumentFile(path));
    EXPECT_EQ(root.m_lstWaypoints.size(), 2);
    doc.PreCloseFrame();
    EXPECT_EQ(app.previousFile, FromPath(path));
}

TEST_F(DocumentLifeTest, TheFirstDocumentStartsInTheRegionOfTheLastPosition) {
    const std::tuple<double, const char*, int> cases[] = {
        {60, "AK1", 520}, {20, "HI1", 413}, {40, "US1", 258}};
    for (const auto& [latitude, code, overviewTilePixels] : cases) {
        prefs.LastPointLat = latitude;
        CKestDoc first(app);
        ASSERT_TRUE(CKestDocManager(first, {}).OnFileNew());
        EXPECT_EQ(app.regionCode, code);
        EXPECT_EQ(first.GetTilePixels(12, true), overviewTilePixels);
        EXPECT_EQ(first.GetMapPosition().center.GetLatitude(), latitude);
    }

    doc.m_bChooseRegion = true;
    // Longitude comes first: 157 west, 21 north, which leads to HI1. The second OnNewDocument must
    // leave that region in place.
    dialogs.chooseRegion = [] { return CGeoPoint::FromDegrees(-157, 21); };
    doc.OnNewDocument();
    doc.OnNewDocument();
    EXPECT_EQ(app.regionCode, "HI1");
    EXPECT_TRUE(doc.m_bDeclination);
}

TEST_F(DocumentLifeTest, RegionsBringTheirLevelsAndPictures) {
    EXPECT_FALSE(doc.SetRegion("XX1", false));
    EXPECT_FALSE(doc.m_bRegionReady);
    ASSERT_TRUE(doc.SetRegion("???", true));
    EXPECT_EQ(doc.FormatLevelName(2), "");

    RasterImage picture;
    ASSERT_EQ(picture.Allocate(70, 83, 24), ImageError::None);
    ASSERT_EQ(SaveImageFile(folder.MakeFolder("USMAPS/US1_OVER") / "us1_vloc.jpg", picture,
                            {.format = ImageFormat::Jpeg}),
              ImageError::None);
    prefs.AzimuthDisplay = 0;
    // The region is found from lower case and with text after its code. The 70 x 83 picture saved
    // above is loaded at twice its size, 140 x 166.
    ASSERT_TRUE(doc.SetRegion("us1 and more", false));
    EXPECT_EQ(doc.GetTileSize(1, false), 3.25 * kUnitsPerDegree);
    EXPECT_EQ(doc.GetTileSize(6, false), 0);
    EXPECT_EQ(doc.m_aOverviewTiles[CKestDoc::kBottomOverview].GetSize(), QSize(140, 166));
    EXPECT_FALSE(doc.m_aOverviewTiles[CKestDoc::kTopOverview].IsLoaded());
    EXPECT_EQ(prefs.AzimuthDisplay, 1) << "true bearings, since there is no declination grid";
}

TEST_F(DocumentLifeTest, TheTitleFollowsTheModifiedFlagAndTheView) {
    // Nothing hands the frame or the view to the document; constructing them is enough for it to
    // find them.
    struct Frame : CFrameHost {
        void SetMainTitle(const QString& text) override { title = text; }
        QString title;
    } window;
    FakeMapView view(Place());
    view.level = 3;
    view.magnification = 2;
    doc.SetModifiedFlag();
    EXPECT_EQ(
        window.title,
        "Untitled.kso* - KEST! - Map Level 3 of 5, 500K Map Series at 200%, 1.05 x 0.99 miles");
    // At 100% the percentage is left out. The extent is the same in both titles: 1.05 miles x
    // 1.609 is 1.69 km, and 0.99 miles is 1.59 km.
    view.magnification = 1;
    prefs.DistanceFormat = 3;
    doc.SetModifiedFlag(false);
    EXPECT_EQ(window.title,
              "Untitled.kso - KEST! - Map Level 3 of 5, 500K Map Series, 1.69 x 1.59 km");
}

TEST_F(DocumentLifeTest, ADocumentOnADiscIsOpenedAsACopy) {
    const TempFolder disc;
    doc.AddWaypoint("A", Place(), 0);
    ASSERT_TRUE(doc.OnSaveDocument(disc / "Tour.kso"));
    doc.OnNewDocument();
    settings.AddDisc(disc.Root());

    prompts.Expect("copy it from the CD-ROM", Answer::No);
    doc.OpenDocumentFile(disc / "Tour.kso");
    // Mends a failed copy that was shown without its cause.
    const std::pair<Path, const char*> failures[] = {
        {"nowhere/Tour.kso", "The file was not found."}, {"Full.kso", "The disk is full."}};
    for (const auto& [name, cause] : failures) {
        prompts.Expect("copy it from the CD-ROM", Answer::Yes);
        prompts.ExpectFile(folder / name);
        prompts.Expect("Unable to copy the .kso file to:\n\n  " + FromPath(folder / name) + "\n\n" +
                       cause);
        // Writes fail in both rounds, yet the first reports the missing folder, which stops the
        // copy before anything is written. The guard ends with each round, so the last copy below
        // succeeds.
        const FailingWrite fullDisk;
        doc.OpenDocumentFile(disc / "Tour.kso");
        EXPECT_FALSE(doc.FindWaypoint("A"));
    }
    // A copy that breaks off must not leave a partial file behind.
    EXPECT_FALSE(exists(folder / "Full.kso"));

    prompts.Expect("copy it from the CD-ROM", Answer::Yes);
    prompts.ExpectFile(folder / "Copy.kso");
    doc.OpenDocumentFile(disc / "Tour.kso");
    EXPECT_TRUE(doc.FindWaypoint("A"));
    EXPECT_EQ(doc.GetPathName(), folder / "Copy.kso");
}

TEST_F(DocumentLifeTest, TheMapCollectionIsOpenedOrStartedEmpty) {
    struct Collection : Document {
        Collection() : Document(CKestDocManager::CollectionDocumentType()) {}
        bool OnOpenDocument(const Path&) override { return true; }
        bool OnSaveDocument(const Path&) override { return true; }
    } collection;
    CKestDocManager manager(doc, [&]() -> Document& { return collection; });
    prefs.Sheetmart.DownloadPath = app.GetDataPath();
    EXPECT_TRUE(manager.OpenMyMapsCollection());
    EXPECT_EQ(collection.GetTitle(), "My Map Collection");
    // Until this file exists the collection starts empty under its title; afterwards the same call
    // opens it by path.
    const Path path = folder.Write("MyMaps.KVC");
    EXPECT_TRUE(manager.OpenMyMapsCollection());
    EXPECT_EQ(collection.GetPathName(), path);
}

class MapCacheTest : public DocumentTest {
protected:
    MapCacheTest() {
        settings.AddDisc(disc.Root());
        // As in the program, the hard disk stands before the discs in the catalog.
        app.catalogs.CatalogTree.AddBranchPath("c:\\", {});
        // Each quad is 0.125 degrees wide and they lie 2 degrees apart, so no place in these tests
        // is near both.
        WriteQuad(disc / "maps/west0001.ksq", {CGeoRect::FromDegrees(-122.125, 37.125, -122, 37)});
        WriteQuad(disc / "maps/east0001.ksq", {CGeoRect::FromDegrees(-120.125, 37.125, -120, 37)});
        EXPECT_EQ(app.catalogs.CatalogTree.ScanDataFolder(FromPath(disc / "maps/")), 2);
    }

    bool Cache(double longitude) {
        return doc.CacheMapsToTemp(CGeoPoint::FromDegrees(longitude, 37.05), 5);
    }
    // In the user's own folder: the users of a shared installation may not write to its data.
    static std::vector<std::string> Cached() { return ListFolder(UserCacheFolder() / "TEMP"); }

    TempFolder disc;
    int questions = 0;
};

TEST_F(MapCacheTest, HoldsTheQuadsNearTheLastPlace) {
    // The comma counts the question and then gives the answer. Always and never are both set and
    // the maps are cached all the same, so always prevails.
    dialogs.askCacheMaps = [&] { return ++questions, CacheAnswer{.always = true, .never = true}; };
    {
        const FailingWrite fullDisk;
        EXPECT_FALSE(Cache(-121.95));
    }
    // The place is 0.05 degrees east of the west quad's edge at -122, outside it but near enough.
    // The failed try before must leave nothing that blocks this one.
    EXPECT_TRUE(Cache(-121.95));
    EXPECT_EQ(Cached(), std::vector<std::string>{"WEST0001.ksq"});
    EXPECT_EQ(app.catalogs.CatalogTree.GetRoot().iNumLeaves, 3);
    EXPECT_TRUE(Cache(-120.05));
    EXPECT_EQ(Cached(), std::vector<std::string>{"EAST0001.ksq"});
    EXPECT_TRUE(Cache(-121.95));
    EXPECT_EQ(Cached(), std::vector<std::string>{"WEST0001.ksq"}) << "dropped, and cached again";
    // One question for all four calls, the failed one included: the answer is remembered.
    EXPECT_EQ(questions, 1);
    doc.PreCloseFrame();
    EXPECT_FALSE(FolderExists(UserCacheFolder() / "TEMP"));
    EXPECT_FALSE(FolderExists(folder / "TEMP"));
}

TEST_F(MapCacheTest, NeverMeansNever) {
    dialogs.askCacheMaps = [&] { return ++questions, CacheAnswer{.yes = true, .never = true}; };
    // A refusal is not a failure: the call answers true and caches nothing, even though yes was
    // given along with never.
    EXPECT_TRUE(Cache(-122.05));
    EXPECT_TRUE(Cache(-120.05));
    EXPECT_TRUE(Cached().empty());
    EXPECT_EQ(questions, 1);
}

}  // namespace
}  // namespace kest::test
