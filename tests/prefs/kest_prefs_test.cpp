/*
 * Checks that preferences survive saving and loading, and what happens when their file is old,
 * damaged, in a former folder or impossible to write. CKestPrefs does the work on disk: Save() and
 * Load() handle PREFS400.ksp and call the listeners. ParsePrefs and FormatPrefs turn text into a
 * record and back, so two records are compared by comparing their text. To see what was really
 * stored, a test builds a second CKestPrefs on the same folder and loads that. Failed saves reach
 * the user as prompts, which ScriptedPrompts collects.
 */
#include "prefs/kest_prefs.h"

#include <gmock/gmock.h>

#include <sys/stat.h>

#include <filesystem>
#include <regex>

#include "platform/base/settings.h"
#include "platform/services/qt_text.h"
#include "prefs/prefs_file.h"
#include "support/damage.h"
#include "support/disk_watch.h"
#include "support/failing_write.h"
#include "support/other_process.h"
#include "support/prompts/scripted_prompts.h"
#include "support/temp_folder.h"

namespace kest {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// Adds a letter for each call, so that one comparison covers the number of calls and their order.
struct RecordingListener : CPrefsListener {
    void ReadPrefs(CKestPrefs*) override { calls += 'r'; }
    void WritePrefs(CKestPrefs*) override { calls += 'w'; }
    std::string calls;
};

// Gives each test settings and a folder of its own. The folder is declared before prefs because
// the initializer of prefs calls Folder(), which needs it.
class PrefsTest : public testing::Test {
protected:
    QString Folder() const { return FromPath(folder.Root()) + '/'; }
    std::string FileText() const { return test::ReadText(folder / "PREFS400.ksp"); }
    // Replaces the file and loads it into the same object, so a test can also see what a refused
    // file leaves unchanged.
    bool LoadFrom(std::string_view text) {
        folder.Write("PREFS400.ksp", text);
        return prefs.Load();
    }

    test::TempSettings settings;
    test::TempFolder folder;
    CKestPrefs prefs{Folder(), "/opt/kest/"};
};

TEST_F(PrefsTest, SavesDefaultsInTheFixedForm) {
    ASSERT_TRUE(prefs.Save());
    EXPECT_THAT(FileText(), testing::StartsWith("<Prefs Version=\"400\">\r\n<PreviousFile/>\r\n"));
    // Several fragments run across line ends and so fix the order of neighbouring elements as well
    // as their values. The columns, for example, must end with ID 15 and be followed directly by
    // the export section.
    for (const char* lines : {
             "<MinTrackGap>5280.000000</MinTrackGap>\r\n",
             "<Column ID=\"15\">400</Column>\r\n</GPSImport>\r\n<GPSExport>\r\n",
             "<Margins L=\"500\" T=\"500\" R=\"500\" B=\"500\"/>\r\n",
             "<DefaultStyle Type=\"3\">\r\n<Name>Standard Backdrop</Name>\r\n<StyleInt>-12<",
             "<DownloadPath>/opt/kest/My Maps/</DownloadPath>",
             "<3dFlySpeed>3</3dFlySpeed>\r\n</Prefs>\r\n",
         }) {
        EXPECT_THAT(FileText(), HasSubstr(lines));
    }
}

TEST_F(PrefsTest, EveryNumberOfTheFileHasAFieldOfItsOwn) {
    // Gives the numbers in the file values that all differ, loads the result and writes it again.
    // If two elements shared a field, or one were read but not written, the two texts would
    // differ.
    std::string text = FormatPrefs(prefs);
    std::string changed;
    int serial = 1;
    // Finds an element whose whole content is a number, with nothing but zeros, or a 5 and zeros,
    // after the point. That fraction is put back behind the new number: the first, 5280.000000
    // say, would become 2.000000.
    for (std::smatch match;
         std::regex_search(text, match, std::regex(R"(>-?\d+(\.0+|\.50+)?<)"));) {
        // The match has taken the opening bracket of the closing tag, so the rest begins with the
        // slash. This element keeps 1, because loading gives 1 whatever the file says, and another
        // number would not come back.
        const bool fixed = match.suffix().str().starts_with("/3dPowerOfTwo");
        changed += match.prefix().str() + '>' + std::to_string(fixed ? 1 : ++serial) +
                   (match[1].matched ? match[1].str() : "") + '<';
        text = match.suffix();
    }
    changed += text;
    // If the expression stopped matching, the comparison below would pass without testing
    // anything, so a minimum is demanded.
    ASSERT_GT(serial, 150);

    ASSERT_TRUE(LoadFrom(changed));
    EXPECT_EQ(FormatPrefs(prefs), changed);
}

TEST_F(PrefsTest, TextsPathsAndListsSurvive) {
    // Outer spaces, an ampersand and quotes are what a careless reader or writer of XML would
    // lose.
    prefs.FindText = " <Café & \"Bar\"> ";
    prefs.GPSImport.Delimeter = '\t';
    prefs.PreviousFile = "/home/Алла/trip.kso";
    // The first entry is not stored and empty ones are left out, so the others close up: /a/ comes
    // back at index 1 and /b/ at index 2.
    prefs.IncludeDir = {"never", "/a/", "", "/b/"};
    prefs.StoreStringList("It's \"CA\"", {"a.ksq", "b.ksq"});
    ASSERT_TRUE(prefs.Save());

    CKestPrefs again(Folder());
    ASSERT_TRUE(again.Load());
    // Prefs() must now lead to the newer object, although the older one still exists.
    EXPECT_EQ(&Prefs(), &again);
    EXPECT_EQ(again.FindText, prefs.FindText);
    EXPECT_EQ(again.GPSImport.Delimeter, '\t');
    EXPECT_EQ(again.PreviousFile, prefs.PreviousFile);
    EXPECT_THAT(std::span(again.IncludeDir).first(4), ElementsAre("", "/a/", "/b/", ""));
    EXPECT_EQ(again.InstalledFeatures, prefs.InstalledFeatures);
    EXPECT_EQ(ReadSetting(RegistryKey("SOFTWARE\\Vellora Maps\\KEST! 4.0", "MyMapsFolder")),
              "/opt/kest/My Maps/");
}

TEST_F(PrefsTest, EveryTextAndPathComesBackAsItWas) {
    // Mends texts that lost each character outside Windows-1252 to "?" on saving, and character
    // references that came back from the file garbled.
    const struct {
        QString value;
        // A reference is needed just where Windows-1252 has no byte: é is written as E9, while Ł
        // becomes &#321;.
        std::string text;  // as the file holds a text: Windows-1252, else a reference
        std::string path;  // as it holds a path: the host's bytes
    } cases[] = {
        {"/home/Łukasz/maps/", "/home/&#321;ukasz/maps/", "/home/\xC5\x81ukasz/maps/"},
        {"/data/山/", "/data/&#23665;/", "/data/\xE5\xB1\xB1/"},
        {"/data/é/", "/data/\xE9/", "/data/\xC3\xA9/"},
        {"/data/Ã©/", "/data/\xC3\xA9/", "/data/\xC3\x83\xC2\xA9/"},
        {"/data/&#233;/", "/data/&amp;#233;/", "/data/&amp;#233;/"},
    };
    // The last two cases look like something else. Ã© has the bytes that é has in UTF-8, so a text
    // must not be guessed to be UTF-8. A typed &#233; needs its ampersand escaped, or it would be
    // read back as é.
    for (const auto& [value, text, path] : cases) {
        SCOPED_TRACE(value.toStdString());
        prefs.FindText = value;
        // Puts the value in an attribute and in an element at once, since both have to be escaped.
        prefs.InstalledFeatures = {{value, {value}}};
        prefs.IncludeDir[1] = value;
        prefs.Sheetmart.DownloadPath = value;
        ASSERT_TRUE(prefs.Save());
        const std::string file = FileText();
        for (const std::string& written :
             {"<FindText>" + text + "</FindText>", "<InstalledFeature Name=\"" + text + "\">",
              "<File>" + text + "</File>", "<IncludeDir>" + path + "</IncludeDir>",
              "<DownloadPath>" + path + "</DownloadPath>"}) {
            EXPECT_NE(file.find(written), std::string::npos) << written;
        }

        CKestPrefs again(Folder());
        ASSERT_TRUE(again.Load());
        EXPECT_EQ(again.FindText, value);
        EXPECT_EQ(again.InstalledFeatures, prefs.InstalledFeatures);
        EXPECT_EQ(again.IncludeDir[1], value);
        EXPECT_EQ(again.Sheetmart.DownloadPath, value);
    }
}

// Mends preferences that every user of an installation shared, and that its users could not save
// where it was read-only: each user has a file of their own, and the old one is taken over once.
TEST_F(PrefsTest, AFileInTheFormerFolderIsReadUntilTheFirstSaveMovesIt) {
    const test::TempFolder installation;
    installation.Write("PREFS400.ksp",
                       "<Prefs><GridOn>1</GridOn><FindText>Ebbetts</FindText></Prefs>");
    // This folder does not exist yet, so the first save has to make it too.
    const QString own = FromPath(folder / "user/");
    // The third folder is the former one, which is read while the first has no file.
    CKestPrefs user(own, "/opt/kest/", FromPath(installation.Root()) + '/');
    ASSERT_TRUE(user.Load());
    EXPECT_EQ(user.GridOn, 1);
    EXPECT_EQ(user.FindText, "Ebbetts");

    user.FindText = "Sonora";
    ASSERT_TRUE(user.Save());
    // Taking over means reading: the file in the installation must stay as it was, since other
    // users may still need it.
    EXPECT_EQ(test::ReadText(installation / "PREFS400.ksp"),
              "<Prefs><GridOn>1</GridOn><FindText>Ebbetts</FindText></Prefs>");
    CKestPrefs later(own, "/opt/kest/", FromPath(installation.Root()) + '/');
    ASSERT_TRUE(later.Load());
    EXPECT_EQ(later.FindText, "Sonora");
    // This value was never set here. It came from the former file and was written to the user's
    // own by the save.
    EXPECT_EQ(later.GridOn, 1);

    // Without a file of either kind, it is a first start.
    CKestPrefs fresh(FromPath(folder / "nobody/"), "/opt/kest/", FromPath(folder / "none/"));
    // The return value false is how a caller learns that there was nothing to read.
    EXPECT_FALSE(fresh.Load());
}

// Mends downloads that went on into the data folder of an installation after its preferences
// were taken over from there, which failed for every user who could not write to it.
TEST_F(PrefsTest, TheFormerFolderForDownloadsGivesWayUnlessItHoldsTheUsersDownloads) {
    const test::TempFolder installation;
    const QString data = FromPath(installation.Root()) + '/';
    const QString own = FromPath(folder / "home/");
    const QString chosen = FromPath(folder / "Maps elsewhere/");
    const struct {
        QString stored;
        bool downloadsThere;
        QString expected;
    } cases[] = {
        {data + "My Maps/", false, own + "My Maps/"},
        {data + "My Maps", false, own + "My Maps/"},
        {data + "My Maps/", true, data + "My Maps/"},
        {chosen, false, chosen},
    };
    // The former default folder gives way to the user's own, with or without the slash at its end.
    // It stays if mymaps.ksc lies there, and a folder that the user chose elsewhere always stays.
    for (const auto& [stored, downloadsThere, expected] : cases) {
        // A folder left from the case before would pass for the user's downloads in the next one.
        std::filesystem::remove_all(installation / "My Maps");
        if (downloadsThere) installation.Write("My Maps/mymaps.ksc", "");
        installation.Write("PREFS400.ksp", "<Prefs><Sheetmart><DownloadPath>" +
                                               stored.toStdString() +
                                               "</DownloadPath></Sheetmart></Prefs>");
        // Nothing is saved in this loop, so the config folder stays without a file and each case
        // reads the former one.
        CKestPrefs user(FromPath(folder / "config/"), own, data);
        ASSERT_TRUE(user.Load());
        EXPECT_EQ(user.Sheetmart.DownloadPath, expected) << stored.toStdString();
    }
    // The user's own file says where the downloads go, wherever that is.
    folder.Write("config/PREFS400.ksp", "<Prefs><Sheetmart><DownloadPath>" +
                                            (data + "My Maps/").toStdString() +
                                            "</DownloadPath></Sheetmart></Prefs>");
    CKestPrefs user(FromPath(folder / "config/"), own, data);
    ASSERT_TRUE(user.Load());
    // The same stored path as in the first case is kept here, because it comes from the user's own
    // file.
    EXPECT_EQ(user.Sheetmart.DownloadPath, data + "My Maps/");
}

TEST_F(PrefsTest, SecretsAreNeverStoredInTheClear) {
    // Mends a file with the user's name and e-mail address that everyone could read.
    chmod(folder.Write("PREFS400.ksp", "<Prefs/>").c_str(), 0644);
    // The file is already there and readable by all, so taking over its old permissions would fail
    // the check below.
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(std::filesystem::status(folder / "PREFS400.ksp").permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    prefs.Sheetmart.Password = "marmot42";
    prefs.Sheetmart.HintAnswer = "Tuolumne";
    ASSERT_TRUE(prefs.Save());
    // Until SavePassword is set, the password is not written at all, not even in protected form.
    EXPECT_THAT(FileText(), HasSubstr("<Password/>"));

    prefs.Sheetmart.SavePassword = 1;
    ASSERT_TRUE(prefs.Save());
    // Looks for the plain words anywhere in the file, not just in their own elements.
    EXPECT_THAT(FileText(), Not(testing::AnyOf(HasSubstr("marmot42"), HasSubstr("Tuolumne"))));
    CKestPrefs again(Folder());
    again.Load();
    EXPECT_EQ(again.Sheetmart.Password, "marmot42");
    EXPECT_EQ(again.Sheetmart.HintAnswer, "Tuolumne");

    // The file stays the same, but the key belongs to the settings, and these are new. Both
    // secrets must become empty instead of keeping the values from the load before or showing
    // garbled text.
    const test::TempSettings anotherUser;
    again.Load();
    EXPECT_EQ(again.Sheetmart.Password, "");
    EXPECT_EQ(again.Sheetmart.HintAnswer, "");
}

TEST_F(PrefsTest, ReadsOlderAndOddFiles) {
    // The root's name is not checked and unknown elements are skipped. The repeated elements, the
    // numbers out of range and the missing fields are each followed up below.
    ASSERT_TRUE(LoadFrom(R"(<Other><Unknown/><3dPowerOfTwoTexture>0</3dPowerOfTwoTexture>
        <FindText>caf&#xE9; &#321;</FindText>
        <GridMeters> 250 m</GridMeters><GridMeters>9</GridMeters>
        <Sheetmart><HintAnswer>plain</HintAnswer></Sheetmart>
        <GPSImport><Column ID="16">1</Column><Column ID="-1">2</Column><Column ID="3">7</Column>
          <Delimeter/></GPSImport>
        <GPSSettings><Receiver>Other (NMEA for live tracking)</Receiver></GPSSettings>
        <DefaultStyle Type="4"><Name>x</Name></DefaultStyle>
        <DefaultStyle Type="1"><Color>4294967295</Color></DefaultStyle>
        <InstalledFeature Name="A"><File>1</File></InstalledFeature>
        <InstalledFeature Name="A"><File>2</File></InstalledFeature></Other>)"));
    // The file says 0, but this field is 1 after any load.
    EXPECT_EQ(prefs.PowerOfTwoTexture3d, 1);
    EXPECT_EQ(prefs.FindText, "café Ł");
    // The first of two equal elements counts, and its number is read past the space and up to the
    // unit: 250, not 9.
    EXPECT_EQ(prefs.GridMeters, 250);
    // The file does not mention this field, so it keeps its default.
    EXPECT_EQ(prefs.GridSeconds, 60);
    // An answer that was stored without protection is taken as it stands.
    EXPECT_EQ(prefs.Sheetmart.HintAnswer, "plain");
    EXPECT_EQ(prefs.GPSImport.Column[3], 7);
    // The IDs 16 and -1 lie outside 0 to 15 and are dropped. Column 3 was set to 7, which leaves
    // fifteen at the default.
    EXPECT_EQ(std::ranges::count(prefs.GPSImport.Column, 400), 15);
    EXPECT_EQ(prefs.GPSImport.Delimeter, '\0');
    // A longer name found in a file is turned into the one in use now.
    EXPECT_EQ(prefs.GPSSettings.Receiver, "Other (NMEA)");
    // The largest unsigned 32-bit number would not fit a signed int, so the colour must be read as
    // unsigned.
    EXPECT_EQ(prefs.DefaultStyle[1].Color, 0xFFFFFFFF);
    // The element gave just a colour, so the style's name keeps its default.
    EXPECT_EQ(prefs.DefaultStyle[1].Name, "Red Thin");
    // Of two features with the same name the first wins, and their files are not joined.
    EXPECT_EQ(prefs.InstalledFeatures["A"], QStringList{"1"});

    // Columns past the sixteen and styles past the four leave every other field as it was, too.
    PrefsRecord odd, plain;
    ASSERT_TRUE(
        ParsePrefs("<P><GPSImport><Column ID='16'>1</Column><Column ID='-1'>2</Column>"
                   "<Column ID='3'>7</Column></GPSImport>"
                   "<DefaultStyle Type='4'><Name>x</Name></DefaultStyle></P>",
                   odd));
    ASSERT_TRUE(ParsePrefs("<P><GPSImport><Column ID='3'>7</Column></GPSImport></P>", plain));
    EXPECT_EQ(FormatPrefs(odd), FormatPrefs(plain));
}

TEST_F(PrefsTest, ListenersAreToldWhateverTheOutcome) {
    RecordingListener early;
    prefs.AddListener(&early);
    // Nothing has been loaded yet, so joining alone brings no call. A listener is told of the load
    // afterwards even though it fails.
    EXPECT_EQ(early.calls, "");
    EXPECT_FALSE(prefs.Load());
    EXPECT_EQ(early.calls, "r");

    RecordingListener late;
    // After a load has been tried, joining brings a read call at once: late gets its two from the
    // two additions, without another Load().
    prefs.AddListener(&late);
    prefs.AddListener(&late);
    prefs.RemoveListener(&late);
    prefs.Save();
    EXPECT_EQ(late.calls, "rrww");

    // A plain file stands where the folder should be, so this save cannot succeed.
    CKestPrefs homeless(FromPath(folder.Write("a file") / ""));
    homeless.AddListener(&early);
    test::ScriptedPrompts prompts;
    prompts.Expect("Your preferences could not be saved in");
    EXPECT_FALSE(homeless.Save());
    EXPECT_EQ(early.calls, "rw");
}

// Mends a failed save that only a line on the standard error told of.
TEST_F(PrefsTest, AFailedSaveKeepsTheOldFileAndSaysWhy) {
    test::DiskWatch disk;
    ASSERT_TRUE(prefs.Save());
    EXPECT_TRUE(disk.WouldSurvivePowerCut(folder / "PREFS400.ksp"));
    const std::string before = FileText();
    prefs.GridOn = 1;
    test::ScriptedPrompts prompts;
    // The number of failures is not known beforehand, so the messages are collected and counted
    // instead of being expected one by one.
    prompts.AllowOtherMessages();
    size_t failures = 0;
    // After each failed save the old text must be whole, no half-written file may lie beside it,
    // and exactly one more message must have appeared. The counter rises inside the assertion
    // itself.
    test::ForEachFailingWrite([&] { return prefs.Save(); },
                              [&] {
                                  EXPECT_EQ(FileText(), before);
                                  EXPECT_THAT(folder.Names(), ElementsAre("PREFS400.ksp"));
                                  ASSERT_EQ(prompts.Messages().size(), ++failures);
                                  EXPECT_EQ(prompts.Messages().back().text,
                                            "Your preferences could not be saved in\n\n" +
                                                FromPath(folder / "PREFS400.ksp") +
                                                "\n\nThe disk is full.");
                              });
    // A save that succeeds in the end must add no message.
    EXPECT_EQ(prompts.Messages().size(), failures);
}

// Mends "The file was not found." where the folder for the preferences could not be made, as for
// a home that does not exist.
TEST_F(PrefsTest, AFolderThatCannotBeMadeIsNamedWithTheReason) {
    const Path locked = folder.MakeFolder("locked");
    const Path config = locked / "home/.config/kest";
    // The folder can be listed and entered but not written to, so nothing can be made inside it.
    std::filesystem::permissions(
        locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // Root may make folders anywhere, so the refusal shows only to someone without privileges.
    const int status = test::RunUnprivileged(folder.Root(), [&] {
        test::ScriptedPrompts prompts;
        prompts.AllowOtherMessages();
        CKestPrefs homeless(FromPath(config / ""));
        // The lambda answers for another process, so the number of messages and their wording are
        // folded into its exit status, 0 for success. The text must name the innermost folder that
        // exists, locked, and not one of the missing ones below it.
        return !homeless.Save() && prompts.Messages().size() == 1 &&
                       prompts.Messages().front().text ==
                           "Your preferences could not be saved in\n\n" +
                               FromPath(config / "PREFS400.ksp") + "\n\nThe folder " +
                               FromPath(config) +
                               " cannot be made: you have no permission to make folders in " +
                               FromPath(locked) + "."
                   ? 0
                   : 1;
    });
    EXPECT_EQ(status, 0);

    // Otherwise the last error says why.
    test::ScriptedPrompts prompts;
    prompts.AllowOtherMessages();
    // A file in place of the parent folder is an obstacle that has nothing to do with permissions,
    // so the message must end with the general reason.
    const Path file = folder.Write("file", "x");
    CKestPrefs blocked(FromPath(file / "kest/"));
    EXPECT_FALSE(blocked.Save());
    // Stops here if there is no message, because front() must not be called on an empty list.
    ASSERT_EQ(prompts.Messages().size(), 1U);
    EXPECT_THAT(prompts.Messages().front().text.toStdString(),
                testing::EndsWith("\n\nThe folder " + (file / "kest").string() +
                                  " cannot be made. The folder was not found."));
}

TEST_F(PrefsTest, AFileThatIsRefusedChangesNothing) {
    const std::string before = FormatPrefs(prefs);
    PrefsRecord changed;
    // Differs from prefs in this field, so a refused file that was applied in part would show in
    // the comparison.
    changed.CoordDisplay = 3;
    const std::string text = FormatPrefs(changed);
    // The first text breaks off half-way, and in the second the last tag does not match the first.
    // Both hold readable fields before the error, which must not be taken over.
    for (const std::string& malformed :
         {text.substr(0, text.size() / 2),
          std::regex_replace(text, std::regex("</Prefs>"), "</P>")}) {
        EXPECT_FALSE(LoadFrom(malformed));
        EXPECT_EQ(FormatPrefs(prefs), before);
    }

    const std::string defaults = FormatPrefs(PrefsRecord());
    // A value other than the default makes it visible if a damaged text was partly applied.
    prefs.CoordDisplay = 3;
    test::ForEachDamage(AsBytes(FormatPrefs(prefs)), [&](const Bytes& damaged) {
        PrefsRecord record;
        // Some damage leaves a text that can still be read, and then its values are not judged.
        // After a refusal the record must be as it was built, with all defaults.
        if (!ParsePrefs(AsText(damaged), record)) {
            EXPECT_EQ(FormatPrefs(record), defaults);
        }
    });
}

}  // namespace
}  // namespace kest
