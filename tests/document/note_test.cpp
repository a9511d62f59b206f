/*
 * Exercises notes and the folders that hold them. Photos pass through real files: LoadPhotoFile
 * keeps a reduced JPEG in the note, and LoadPhotoFromMemory decodes those bytes again. Text goes
 * out through ExportText and must come back unchanged through ImportText. Expected failures are
 * queued as prompts before the call that causes them. The tests on areas place their notes by feet
 * east of one common point.
 */
#include <sys/resource.h>

#include <filesystem>

#include "document/objects/note_photo.h"
#include "imaging/image_codec.h"
#include "platform/services/qt_text.h"
#include "support/document/document_fixture.h"

namespace kest::test {
namespace {

class NoteTest : public DocumentTest {
protected:
    // Without a format Qt chooses one from the ending of the name; passing one lets name and
    // content disagree. The even colour has a green of 128, which the test of reduced photos looks
    // for after decoding.
    QString WritePhoto(const char* name, int width, int height, const char* format = nullptr) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        const QString path = FromPath(folder / name);
        EXPECT_TRUE(image.save(path, format));
        return path;
    }

    /// Written by our own codecs, for the kinds that Qt does not write.
    QString WriteRaster(const char* name, ImageFormat format, int bitsPerPixel) {
        RasterImage image;
        EXPECT_EQ(image.Allocate(9, 9, bitsPerPixel), ImageError::None);
        EXPECT_EQ(SaveImageFile(folder / name, image, {.format = format}), ImageError::None);
        return FromPath(folder / name);
    }

    static CKestNote* AddNote(CKestGroup& group, const QString& text, double feetEast) {
        return group.AddNote(std::make_unique<CKestNote>(Place(feetEast), text));
    }

    static CKestGroup& AddFolder(CKestGroup& group, const QString& name) {
        return *group.AddFolder(std::make_unique<CKestGroup>(name));
    }
};

TEST_F(NoteTest, TitleComesFromTheTextThePhotoOrTheLink) {
    // Sources are added from the weakest to the strongest, so each title must displace the one
    // before: the fallback, the link, the photo's caption and finally the text.
    CKestNote note(Place(), {});
    EXPECT_EQ(note.GetTitle(), "New Note");
    note.m_strLink = "www.example.org";
    EXPECT_EQ(note.GetTitle(), "www.example.org");
    note.m_photoData = "x";
    note.m_strPhotoFile = "/photos/dome.jpg";
    note.m_strPhotoCaption = "The dome";
    EXPECT_EQ(note.GetTitle(), "The dome");
    note.m_strText = "\r\n   \r\n First line \r\nSecond";
    EXPECT_EQ(note.GetTitle(), "First line");
    // The limit is 64 characters: 61 from the text and three dots.
    note.m_strText = QString(70, 'a');
    EXPECT_EQ(note.GetTitle(), QString(61, 'a') + "...");

    EXPECT_EQ(note.GetLocationText(), "Latitude: 37°30.000' N\nLongitude: 119°30.000' W");
}

TEST_F(NoteTest, LinksGoToTheRightOpenerAndNeverAsAnOption) {
    // The note is never handed this object, so it has to exist before OpenLink is called. Both
    // overrides record their argument and, through the comma operator, return true.
    struct Frame : CFrameHost {
        bool OpenURL(const QString& address) override { return opened = "web " + address, true; }
        bool OpenLinkedFile(const QString& path) override { return opened = "file " + path, true; }
        QString opened;
    } opener;
    CKestNote note;
    // One link below equals this photo file name, which sets it apart from "--help". It opens as a
    // file, and the "./" put before it keeps a program from reading the leading dash as an option.
    note.m_strPhotoFile = "-me.jpg";
    // Files are opened only after a question, which is answered Yes here.
    const std::pair<const char*, const char*> cases[] = {{"C:\\a.txt", "file C:\\a.txt"},
                                                         {"\\\\host\\a", "file \\\\host\\a"},
                                                         {"/home/a", "file /home/a"},
                                                         {"example.org", "web example.org"},
                                                         {"-me.jpg", "file ./-me.jpg"},
                                                         {"--help", ""},
                                                         {"x", ""}};
    for (const auto& [link, opened] : cases) {
        opener.opened.clear();
        note.m_strLink = link;
        if (QString(opened).startsWith("file")) prompts.Expect(QString(opened).mid(5), Answer::Yes);
        EXPECT_EQ(note.OpenLink(), *opened != 0);
        EXPECT_EQ(opener.opened, opened);
    }
}

TEST_F(NoteTest, PhotosAreReducedAndStoredAsJpeg) {
    // The longer side is limited to 208 and the other follows in proportion: for 1600 x 1200 the
    // height is 1200 * 208 / 1600 = 156. A picture that already fits is not enlarged. For 3000 x 2
    // the height would come to 0.14, so it is held at 1.
    const std::pair<QSize, QSize> cases[] = {{{1600, 1200}, {208, 156}},
                                             {{100, 400}, {52, 208}},
                                             {{200, 150}, {200, 150}},
                                             {{1000, 700}, {208, 146}},  // 145.6
                                             {{3000, 2}, {208, 1}}};
    for (const auto& [size, stored] : cases) {
        CKestNote note;
        ASSERT_TRUE(note.LoadPhotoFile(WritePhoto("Photo.BMP", size.width(), size.height())));
        EXPECT_EQ(QSize(note.m_nPhotoWidth, note.m_nPhotoHeight), stored);
        EXPECT_TRUE(note.m_photoData.startsWith("\xFF\xD8"));
        ASSERT_TRUE(note.LoadPhotoFromMemory());
        EXPECT_EQ(note.m_photoImage.size(), stored);
        // JPEG is lossy, so the green may come back slightly changed.
        EXPECT_NEAR(note.m_photoImage.pixelColor(0, 0).green(), 128, 4);
    }
    EXPECT_EQ(ReducePhoto(QImage(WritePhoto("a.png", 208, 156)), {120, 90}).size(), QSize(120, 90));
}

// A 24-bit JPEG named ".jpeg" was refused as "not 1, 8 or 24 bit", while the same bytes named
// ".jpg" loaded: the type came from the last four characters of the name.
TEST_F(NoteTest, APhotoIsTakenByWhatItHoldsWhateverItsNameEndsIn) {
    const std::pair<const char*, const char*> photos[] = {
        {"long.jpeg", "JPG"}, {"LONG.JPEG", "JPG"}, {"png.jpg", "PNG"}, {"no ending", "JPG"}};
    const QString paths[] = {WritePhoto(photos[0].first, 9, 9, photos[0].second),
                             WritePhoto(photos[1].first, 9, 9, photos[1].second),
                             WritePhoto(photos[2].first, 9, 9, photos[2].second),
                             WritePhoto(photos[3].first, 9, 9, photos[3].second),
                             WriteRaster("scan.tiff", ImageFormat::Tiff, 24),
                             WriteRaster("scan.TIF", ImageFormat::Tiff, 24)};
    for (const QString& path : paths) {
        CKestNote note;
        EXPECT_TRUE(note.LoadPhotoFile(path)) << path.toStdString();
        EXPECT_EQ(note.m_nPhotoWidth, 9) << path.toStdString();
    }
}

TEST_F(NoteTest, APhotoThatCannotBeReadIsReported) {
    CKestNote note;
    ASSERT_TRUE(note.LoadPhotoFile(WritePhoto("good.png", 9, 9)));
    prompts.Expect("error loading image from disk");
    // Our codecs can write this kind, yet a note does not accept it as a photo.
    EXPECT_FALSE(note.LoadPhotoFile(WriteRaster("scan.pcx", ImageFormat::Pcx, 24)));
    prompts.Expect("error loading image from disk");
    EXPECT_FALSE(note.LoadPhotoFile(FromPath(folder.Write("text.jpg", "no picture"))));

    note.m_photoData = "no picture";
    prompts.Expect("error getting image from memory");
    EXPECT_FALSE(note.LoadPhotoFromMemory());
    // A failure to decode does not discard the stored bytes.
    EXPECT_TRUE(note.HasPhoto());
}

// Mends a photo path of a shared document that read a device without end, or any file whole.
TEST_F(NoteTest, OnlyARegularFileOfLimitedSizeIsReadAsAPhoto) {
    std::filesystem::create_symlink("/dev/zero", folder / "zero.jpg");
    // The PNG signature makes the content look acceptable, so the size has to be what refuses the
    // file: 104,857,601 bytes, one more than 100 MB.
    const Path large = folder.Write("large.png", "\x89PNG\r\n\x1a\n");
    std::filesystem::resize_file(large, (100 << 20) + 1);  // Sparse, so it costs no disk.

    // On Linux ru_maxrss is the highest memory use so far, in kilobytes, so a large buffer counts
    // even after it has been freed. Holding the whole 100 MB file would add more than the 64,000
    // allowed below.
    const auto peakKilobytes = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_maxrss;
    };
    const long before = peakKilobytes();
    CKestNote note;
    prompts.Expect("error loading image from disk");
    EXPECT_FALSE(note.LoadPhotoFile(FromPath(folder / "zero.jpg")));
    prompts.Expect("The photo file is larger than 100 MB, too large to be imported.");
    EXPECT_FALSE(note.LoadPhotoFile(FromPath(large)));
    EXPECT_LT(peakKilobytes() - before, 64'000);
}

TEST_F(NoteTest, ClipboardTextHasItsFormAndComesBack) {
    // The percent sign and the tab in this name would break the tab-separated form if written as
    // they are, so they become %25 and %09. Line ends in the note's text become %0d%0a in the same
    // way, and the rich text "{}" is written in hex as 7b7d.
    CKestGroup& trip = AddFolder(root, "A%B\t");
    CKestNote* note = AddNote(AddFolder(trip, "Inner"), "One\r\nTwo", 0);
    note->m_bShortcutOnly = true;
    note->m_richText = "{}";
    EXPECT_EQ(trip.ExportText(),
              "FOLDER\tA%25B%09\t\r\nFOLDER\tInner\t\r\n"
              "NOTE2\t-119.500000\t37.500000\t12345\tOFF\tOne%0d%0aTwo\t\t\t\t\t\t7b7d\t\r\n"
              "ENDFOLDER\r\nENDFOLDER\r\n");
    CKestGroup pastedFolder;
    EXPECT_TRUE(pastedFolder.ImportText(trip.ExportText()));
    EXPECT_EQ(pastedFolder.m_strName, "A%B\t");
    EXPECT_FALSE(pastedFolder.ImportText("FOLDER\tno tab"));

    note->m_strPhotoFile = WritePhoto("фото.png", 30, 20);
    ASSERT_TRUE(note->LoadPhotoFile(note->m_strPhotoFile));
    CKestNote pasted;
    ASSERT_TRUE(pasted.ImportText(note->ExportText()));
    EXPECT_EQ(pasted.ExportText(), note->ExportText());
    EXPECT_EQ(pasted.m_strPhotoFile, note->m_strPhotoFile);
    EXPECT_EQ(pasted.m_wLevelMask, kStandardLevels);

    // In order: an empty field where a number belongs, one tab too few, a last field that is not
    // hex, and the wrong keyword.
    for (const char* bad :
         {"NOTE2\t1\t2\t\tON\t\t\t\t\t\t\t\t", "NOTE2\t1\t2\t3\tON\t\t\t\t\t\t\t",
          "NOTE2\t1\t2\t3\tON\t\t\t\t\t\t\tzz\t", "NOTE\t1\t2\t3\tON\t\t\t\t\t\t\t\t"}) {
        EXPECT_FALSE(pasted.ImportText(bad)) << bad;
    }
}

TEST_F(NoteTest, NotesInsideTheAreaAreNumberedFolderByFolder) {
    // Added first but numbered second, because a group numbers its own notes before those of its
    // folders.
    const CKestNote* d = AddNote(AddFolder(root, "F"), "D", 30);
    const CKestNote* a = AddNote(root, "A", 10);
    CKestNote* shortcut = AddNote(root, "B", 20);
    shortcut->m_bShortcutOnly = true;
    CKestNote* outside = AddNote(root, "C", 900);
    // An earlier number does not survive outside the area; it goes back to 0.
    outside->m_nNumber = 7;
    const CGeoRect area(Place(0, 100), Place(100, -100));
    root.NumberNotesInRect(area, 5);
    EXPECT_EQ(std::tuple(a->m_nNumber, shortcut->m_nNumber, outside->m_nNumber, d->m_nNumber),
              std::tuple(1, 0, 0, 2));
    EXPECT_EQ(root.CollectNotesInRect(area, 5, false).size(), 3);
}

TEST_F(NoteTest, DeletingInAnAreaTakesOnlyTheFoldersThatBecomeEmpty) {
    // The note lies two folders deep. Deleting it empties Inner, and removing Inner then empties
    // the folder around it.
    AddNote(AddFolder(AddFolder(root, "Emptied"), "Inner"), "in", 10);
    CKestGroup& kept = AddFolder(root, "Kept");
    AddNote(kept, "in", 20);
    AddNote(kept, "out", 900);
    const CGeoRect area(Place(0, 100), Place(100, -100));
    root.DeleteObjectsByType({.folders = true, .notes = true}, RectMode::Intersecting, area);
    EXPECT_EQ(root.GetFolders(), (std::vector{&root, &kept}));
    EXPECT_EQ(root.CountObjects(KestObjectType::Note), 1);
    // Folders are not asked for this time, so Kept stays although it loses its last note.
    root.DeleteObjectsByType({.notes = true}, RectMode::Outside, area);
    EXPECT_EQ(root.GetFolders().size(), 2);
    EXPECT_EQ(root.CountObjects(KestObjectType::Note), 0);
}

}  // namespace
}  // namespace kest::test
