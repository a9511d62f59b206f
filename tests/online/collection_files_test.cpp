/*
 * Tests the files that keep a user's map collection, saved searches and favorite authors, and the
 * small parsers for the text that the service sends. The fixture points the download path into a
 * temporary folder; the tests write files there, load them through fresh objects, and compare what
 * is saved with exact bytes. Search results go through the same document as the collection, so
 * several tests follow an entry from a made-up reply into the saved file. Failed writes and
 * damaged input are run through helpers that repeat one check for many faults.
 */
#include <gmock/gmock.h>
#include <utime.h>

#include "mapdata/map_mod_times_list.h"
#include "online/account.h"
#include "online/favorite_authors.h"
#include "online/map_collection_doc.h"
#include "online/search_option_sets.h"
#include "online/service_text.h"
#include "online/update_check_file.h"
#include "platform/base/paths.h"
#include "platform/services/qt_text.h"
#include "prefs/kest_prefs.h"
#include "support/damage.h"
#include "support/failing_write.h"
#include "support/prompts/scripted_prompts.h"
#include "support/temp_folder.h"

namespace kest::test {
namespace {

// This is the same moment as the UpdatedDate in kCollection and in the replies that Search builds,
// so a file dated with it is exactly as new as the one offered.
constexpr CalendarTime kUpdated{2008, 3, 14, 13, 5, 9};

// The collection is compared byte for byte after it has been reopened, so the line ends, the order
// of the elements and the number formats must stay just as the document writes them. The byte F1
// is "ñ" in Windows-1252.
constexpr char kCollection[] =
    "<LocalFiles>\r\n<KSQ>\r\n<KSQFileType>0</KSQFileType>\r\n<Filename>N44121C6.ksq</Filename>\r\n"
    "<LocalPath>[MyMaps]Quads\\N44121C6.ksq</LocalPath>\r\n<QuadName>Ca\xF1on</QuadName>\r\n"
    "<VersionYear>1988</VersionYear>\r\n<UpdatedDate>03/14/2008 13:05:09</UpdatedDate>\r\n"
    "<FileSize>1024001</FileSize>\r\n"
    "<Coverage L=\"-121.750\" T=\"44.375\" R=\"-121.625\" B=\"44.250\"/>\r\n"
    "<PrimaryPoint X=\"-121.6875\" Y=\"44.3125\"/>\r\n</KSQ>\r\n</LocalFiles>\r\n";

class CollectionFilesTest : public testing::Test {
protected:
    // The tests write options.ksp, favauthors.ksp and mymaps.kvc under this folder, and objects
    // made without a path look for their files here.
    CollectionFilesTest() { prefs.Sheetmart.DownloadPath = FromPath(data / "My Maps/"); }

    // Sets both the access and the modification time. An offset of 0 makes the file as new as the
    // one offered, and -1 makes it one second older and so out of date.
    void WriteDated(const Path& relative, int secondsAfterUpdate) const {
        const time_t time = *UnixFromCalendar(kUpdated) + secondsAfterUpdate;
        const utimbuf times{time, time};
        ::utime(data.Write(relative).c_str(), &times);
    }

    // Offers one quad for each name, all with the same point and date, and returns the names that
    // the document then lists. DeleteContents drops earlier results but not the entries of an
    // opened collection, so those are returned too, ahead of the results. Names go into the XML
    // unescaped and must hold no markup.
    QStringList Search(const QStringList& names, bool showAll) {
        QString text = "<r>";
        for (const QString& name : names) {
            text +=
                "<KSQ><PrimaryPoint X='-121.7' Y='44.3'/><UpdatedDate>3/14/2008 1:05:09 "
                "PM</UpdatedDate>"
                "<Filename>" +
                name + "</Filename></KSQ>";
        }
        CXmlDoc reply;
        EXPECT_TRUE(reply.Parse(text.toStdString() + "</r>"));
        doc.DeleteContents();
        doc.AddSearchResults(reply, showAll);
        QStringList listed;
        for (const auto& entry : Quads()) listed << entry->Filename;
        return listed;
    }
    const CMapCollectionDoc::EntryList& Quads() const { return doc.GetEntries(MapFileKind::kQuad); }

    TempSettings settings;
    TempDataFolder data;
    CKestPrefs prefs;
    ScriptedPrompts prompts;
    // Members are built in the order of their declaration: modTimes needs the path of data, and
    // doc needs modTimes, so these lines must stay in this order.
    CMapModTimesList modTimes{FromPath(data / "")};
    CMapCollectionDoc doc{modTimes};
};

TEST_F(CollectionFilesTest, TheCollectionSurvivesReopeningInAnyTimeZoneWithoutItsResults) {
    const ScopedEnvironment zone("TZ", "PST8PDT");
    const Path path = data.Write("My Maps/mymaps.kvc", kCollection);
    ASSERT_TRUE(doc.OpenDocumentFile(path));
    Search({"other.ksq"}, true);
    // Opening the file again drops the result other.ksq, which was never added to the collection,
    // so one entry is left.
    ASSERT_TRUE(doc.OpenDocumentFile(path));
    doc.SaveModified();

    EXPECT_EQ(ReadText(path), kCollection);
    ASSERT_EQ(Quads().size(), 1U);
    // The size is 1024001 / 1048576 = 0.977, shown as 0.98 MB.
    EXPECT_EQ(Quads()[0]->GetDescription(), "Cañon; 1988; 0.98 MB");
    EXPECT_EQ(doc.GetTitle(), "My Map Collection");
}

TEST_F(CollectionFilesTest, ADownloadReplacesTheEntryOfItsFile) {
    ASSERT_TRUE(doc.OpenDocumentFile(data.Write("My Maps/mymaps.kvc", kCollection)));
    // The offered name differs from the collection's only in case. Both are listed until the
    // result is added, and then the new entry takes the old one's place, which brings the count
    // from 2 to 1.
    ASSERT_EQ(Search({"n44121c6.ksq"}, true).size(), 2);
    doc.AddToCollection(*Quads()[1], "[MyMaps]new");
    ASSERT_EQ(Quads().size(), 1U);
    EXPECT_EQ(Quads()[0]->LocalPath, "[MyMaps]new");
    EXPECT_EQ(Quads()[0]->UpdatedDay, "3/14/2008");
}

TEST_F(CollectionFilesTest, AFailedSaveKeepsTheOldFileAndSaysSo) {
    const Path path = data.Write("My Maps/mymaps.kvc", kCollection);
    ASSERT_TRUE(doc.OpenDocumentFile(path));
    Search({"other.ksq"}, true);
    doc.AddToCollection(*Quads()[1], "[MyMaps]other.ksq");
    prompts.AllowOtherMessages();
    // The second function runs after each failed save. The last save must go through, since the
    // check after the loop looks for the new entry in the file.
    ForEachFailingWrite(
        [&] { return doc.OnSaveDocument(path); },
        [&] {
            EXPECT_EQ(ReadText(path), kCollection);
            // The collection must be alone in its folder, so a failed save may leave no
            // half-written file beside it.
            EXPECT_THAT(ListFolder(data / "My Maps"), testing::ElementsAre("mymaps.kvc"));
            ASSERT_FALSE(prompts.Messages().empty());
            EXPECT_EQ(prompts.Messages().back().text,
                      "Failed to save document.\n\n" + FromPath(path) + "\n\nThe disk is full.");
        });
    EXPECT_THAT(ReadText(path), testing::HasSubstr("<Filename>other.ksq</Filename>"));
}

TEST_F(CollectionFilesTest, ListsOnlyResultsThatAreNewerAndSafelyNamed) {
    // The folders belong to the point -121.7, 44.3 that Search gives each quad; under another
    // folder the document would not find these as earlier downloads.
    WriteDated("My Maps/Quads/US_NW/B40120/D44121/current.ksq", 0);
    WriteDated("My Maps/Quads/US_NW/B40120/D44121/stale.ksq", -1);
    WriteDated("OR_D01/N44121A1.ksq", -1);
    WriteDated("OR_D01/N44121A2.ksq", 0);
    modTimes.AddDataFolder(data / "OR_D01");
    // The longest name that a folder holds has 255 bytes, which "é" fills two at a time.
    const QString longest = QString(251, 'b') + ".ksq";
    // The last names test limits: "b" + longest has 256 bytes, and 126 "é" make 252 bytes, which
    // with ".ksq" is also 256, although that name has only 130 characters. Names that climb out of
    // the folder, name a drive, are empty or end in .desktop in either case are refused as well.
    const QStringList offered{"current.ksq",
                              "stale.ksq",
                              "N44121A1.ksq",
                              "N44121A2.ksq",
                              "../up.ksq",
                              "C:x.ksq",
                              "..",
                              "",
                              longest,
                              "b" + longest,
                              QString(126, u'é') + ".ksq",
                              QString(10'000, 'n'),
                              "start.desktop",
                              "x.ksq.Desktop"};

    // Without showAll a result must be newer than a map in an added data folder. N44121A1.ksq
    // there is a second older than the offer, N44121A2.ksq is equally new, and stale.ksq lies
    // among the downloads instead.
    EXPECT_EQ(Search(offered, false), QStringList{"N44121A1.ksq"});
    // With showAll only a download that is already up to date is held back, which is current.ksq;
    // the copy on a data folder no longer matters, so N44121A2.ksq appears.
    EXPECT_EQ(Search(offered, true),
              (QStringList{"stale.ksq", "N44121A1.ksq", "N44121A2.ksq", longest}));

    // One whose date cannot be read is not offered either.
    CXmlDoc reply;
    ASSERT_TRUE(
        reply.Parse("<r><KSQ><UpdatedDate>someday</UpdatedDate><Filename>x.ksq</Filename>"
                    "</KSQ></r>"));
    doc.DeleteContents();
    doc.AddSearchResults(reply, true);
    EXPECT_TRUE(Quads().empty());
}

TEST_F(CollectionFilesTest, EveryTextComesBackFromTheFilesAsItWas) {
    // Windows-1252 whose bytes happen to be valid UTF-8 was read as UTF-8, and a character that
    // the code page lacks was written as "?".
    const QStringList names{"Ã©", "é", "€ & Ł", "&#233;", "山"};
    {
        CFavoriteAuthors authors;
        authors.Names = names;
        EXPECT_TRUE(authors.Save());
    }
    const std::string text = ReadText(data / "My Maps/favauthors.ksp");
    // Characters of the code page are written as single bytes, such as 80 for "€", and others as
    // numbers: "Ł" is 321 and "山" is 23665. The typed text "&#233;" has its ampersand escaped, or
    // it would come back as "é".
    for (const char* written : {"<Author>\xC3\xA9</Author>", "<Author>\xE9</Author>",
                                "<Author>\x80 &amp; &#321;</Author>", "<Author>&amp;#233;</Author>",
                                "<Author>&#23665;</Author>"})
        EXPECT_THAT(text, testing::HasSubstr(written));
    // A new object reads the names from the file, so this does not merely compare the list with
    // itself.
    EXPECT_EQ(CFavoriteAuthors().Names, names);

    const Path path = data / "My Maps/mymaps.kvc";
    Search({"a.ksq"}, true);
    Quads()[0]->QuadName = "Ã© Ł";
    doc.AddToCollection(*Quads()[0], "[MyMaps]Ã©\\a.ksq");
    ASSERT_TRUE(doc.OnSaveDocument(path));
    CMapCollectionDoc reopened(modTimes);
    ASSERT_TRUE(reopened.OpenDocumentFile(path));
    const auto& quads = reopened.GetEntries(MapFileKind::kQuad);
    ASSERT_EQ(quads.size(), 1U);
    EXPECT_EQ(quads[0]->QuadName, "Ã© Ł");
    EXPECT_EQ(quads[0]->LocalPath, "[MyMaps]Ã©\\a.ksq");
}

TEST_F(CollectionFilesTest, ADamagedFileIsNeverLost) {
    ForEachDamage(AsBytes(kCollection), [this](const Bytes& damaged) {
        CMapCollectionDoc collection(modTimes);
        const Path path = data.Write("My Maps/mymaps.kvc", damaged);
        EXPECT_TRUE(collection.OpenDocumentFile(path));
        // Opening succeeds whatever the damage. The bytes must be found unchanged, either still in
        // place or in the .bad file, which therefore has to be replaced when an earlier round left
        // one.
        EXPECT_EQ(ReadFile(exists(path) ? path : data / "My Maps/mymaps.kvc.bad"), damaged);
    });

    // One file is cut short and the other is well formed but has the wrong root element; both are
    // set aside, and the objects start with their defaults.
    data.Write("My Maps/options.ksp", "<SearchOptions>");
    data.Write("My Maps/favauthors.ksp", "<Other/>");
    EXPECT_EQ(CSearchOptionSets().GetCurrent().SelectionSize, 50);
    EXPECT_TRUE(CFavoriteAuthors().Names.isEmpty());
    EXPECT_EQ(ReadText(data / "My Maps/options.ksp.bad"), "<SearchOptions>");
    EXPECT_EQ(ReadText(data / "My Maps/favauthors.ksp.bad"), "<Other/>");
}

TEST_F(CollectionFilesTest, SavedSearchesFollowTheAccountIntoASafeFolder) {
    data.Write("My Maps/options.ksp",
               "<SearchOptions><OptionSet/><OptionSet><Activity>9</Activity><SelectionSize>30.5</"
               "SelectionSize>"
               "<Name>RIVERS</Name><Activity>7</Activity><CenterLat>44.5</CenterLat></OptionSet></"
               "SearchOptions>");
    {
        CSearchOptionSets sets;
        CFavoriteAuthors authors;
        authors.Names = {"Ann", "Bob & Co"};
        prefs.Sheetmart.UserID = 1;
        prefs.Sheetmart.Username = "../up";
        // The account is filled in first, because the folder is named after it. This call already
        // moves options.ksp, as the checks come before Save. In "../up" the dots become %2E and
        // the slash %2F, so the name stays one folder below My Maps.
        sets.SetUserFolder();
        authors.SetUserFolder();
        EXPECT_FALSE(exists(data / "My Maps/options.ksp"));
        EXPECT_TRUE(exists(data / "My Maps/%2E%2E%2Fup/options.ksp"));
        EXPECT_TRUE(sets.Save() && authors.Save());
    }
    EXPECT_EQ(CFavoriteAuthors().Names, (QStringList{"Ann", "Bob & Co"}));
    CSearchOptionSets sets;
    // With false nothing is added, so an unknown name gives null; a known one is found whatever
    // its case.
    EXPECT_FALSE(sets.FindOrAdd("lakes", false));
    const CSearchOptionSet* set = sets.FindOrAdd("rivers", false);
    ASSERT_TRUE(set);
    EXPECT_EQ(set->SelectionSize, 30.5);
    // The file gives only a latitude, so the longitude stays 0.
    EXPECT_EQ(set->Center, CGeoPoint::FromDegrees(0, 44.5));
    EXPECT_EQ(set->Activities, (std::vector<uint32_t>{9, 7}));
}

// Mends saved searches and favorite authors that were written as they were destroyed, where a
// failure was told to no one.
TEST_F(CollectionFilesTest, AFailedSaveOfSearchesOrAuthorsKeepsTheOldFileAndSaysSo) {
    const Path options = data.Write("My Maps/options.ksp",
                                    "<SearchOptions><OptionSet><Name>Rivers</Name>"
                                    "</OptionSet></SearchOptions>");
    const Path favorites = data.Write("My Maps/favauthors.ksp",
                                      "<FavoriteAuthors><Author>Bob</Author></FavoriteAuthors>");
    // Both objects read their files when they are made, so the files must be written before this
    // and the changes made after it.
    CSearchOptionSets sets;
    sets.FindOrAdd("Lakes", true)->Name = "Lakes";
    CFavoriteAuthors authors;
    authors.Names << "Ann";
    const struct {
        Path file;
        std::function<bool()> save;
        QString what;
        const char* change;
    } saves[] = {
        {options, [&] { return sets.Save(); }, "Your search options", "<Name>Lakes</Name>"},
        {favorites, [&] { return authors.Save(); }, "Your favorite authors",
         "<Author>Ann</Author>"},
    };
    prompts.AllowOtherMessages();
    for (const auto& [file, save, what, change] : saves) {
        const std::string old = ReadText(file);
        ForEachFailingWrite(save, [&] {
            EXPECT_EQ(ReadText(file), old);
            // Both files share the folder, so each failed save is checked against the two names,
            // with no leftover beside them.
            EXPECT_THAT(ListFolder(data / "My Maps"),
                        testing::UnorderedElementsAre("options.ksp", "favauthors.ksp"));
            ASSERT_FALSE(prompts.Messages().empty());
            EXPECT_EQ(prompts.Messages().back().text, what + " could not be saved in\n\n" +
                                                          FromPath(file) + "\n\nThe disk is full.");
        });
        EXPECT_THAT(ReadText(file), testing::HasSubstr(change));
    }
}

TEST(ServiceText, SizesDatesAndAddresses) {
    // Up to 1000 the size is given in bytes. Beyond that it is divided by 1024: 1001 / 1024 =
    // 0.978 gives 0.98 KB, and 1'024'000 is still shown in KB.
    EXPECT_EQ(FormatFileSize(1000), "1000 bytes");
    EXPECT_EQ(FormatFileSize(1001), "0.98 KB");
    EXPECT_EQ(FormatFileSize(1'024'000), "1000.00 KB");

    EXPECT_EQ(ParseServiceDate("12/1/2007 12:30:00 am"), (CalendarTime{2007, 12, 1, 0, 30}));
    // February 30 does not exist, 13 is no hour beside PM, and the year 1 is refused although the
    // date is well formed.
    for (const char* text : {"", "2/30/2008", "2008-03-14", "3/14/2008 13:00:00 PM", "1/1/0001"})
        EXPECT_FALSE(ParseServiceDate(text)) << text;

    // There must be text before the "@", and a dot after it with at least one character between.
    // The dot may come last, but one ahead of the "@" does not count.
    for (const char* text : {"a@b.c", "a.b@c."}) EXPECT_TRUE(IsEmailAddress(text)) << text;
    for (const char* text : {"@b.c", "a@.c", "a.b@c", "ab.c"})
        EXPECT_FALSE(IsEmailAddress(text)) << text;
}

TEST(UpdateCheckFile, ScansTagsUntilOneIsNotClosed) {
    using enum CUpdateCheckFile::Availability;
    const auto parse = [](std::string_view text) {
        CUpdateCheckFile file;
        file.Parse(text);
        return file;
    };
    // Tag names match in any case, unknown tags such as X are passed over, and the notes keep
    // their inner markup as raw text. DownloadLink has an attribute that its closing tag lacks, so
    // it counts as not closed; the scan stops there and NewVersion is never read.
    const std::string good =
        "<KEST Update Check><newversionavailable>yes</newversionavailable><X>1</X><VersionNotes> "
        "<b>a</b>&amp;"
        "</VersionNotes><DownloadLink type=a>x</DownloadLink><NewVersion>5</NewVersion>";
    const CUpdateCheckFile file = parse(good);
    EXPECT_EQ(file.NewVersionAvailable, kYes);
    EXPECT_EQ(file.VersionNotes, " <b>a</b>&amp;");
    EXPECT_EQ(file.DownloadLink + file.NewVersion, "");
    // The header must open the text. With something ahead of it, or without it, no version is
    // announced.
    EXPECT_EQ(parse("<?xml?>" + good).NewVersionAvailable, kNo);
    EXPECT_EQ(parse("<NewVersionAvailable>Yes</NewVersionAvailable>").NewVersionAvailable, kNo);
    // Damage may lose the notice but must never turn an offered update into a required one.
    ForEachDamage(AsBytes(good), [&](const Bytes& damaged) {
        EXPECT_NE(parse(AsText(damaged)).NewVersionAvailable, kRequired);
    });
    // A web server's page of its own, such as a missing notice, is no notice at all.
    CUpdateCheckFile notice;
    EXPECT_FALSE(notice.Read("<html><body>Not Found</body></html>"));
    EXPECT_TRUE(notice.Read(QString::fromStdString(good)));
}

}  // namespace
}  // namespace kest::test
