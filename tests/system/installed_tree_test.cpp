// What `cmake --install` makes, moved elsewhere and started as a user starts it.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>
#include <csignal>

#include <map>

#include <QImage>

#include "core/text_constants.h"
#include "platform/base/folders.h"
#include "platform/base/program_names.h"
#include "platform/base/scope_guard.h"
#include "platform/base/settings.h"
#include "platform/base/unique_fd.h"
#include "platform/services/qt_text.h"
#include "prefs/kest_prefs.h"
#include "support/build_tree.h"
#include "support/sheetmart/simulated_service.h"
#include "support/temp_folder.h"
#include "system/desktop.h"

namespace kest::test {
namespace {

using namespace desktop;
using testing::HasSubstr;

bool Install(const Path& prefix) {
    return CaptureOutput(FindSystemProgram("cmake"),
                         {"--install", BuildDir().string(), "--prefix", prefix.string()}, kPatience)
        .has_value();
}

struct Outcome {
    std::optional<int> status;
    std::string output;
};

Outcome RunToTheEnd(const std::string& program, const Arguments& arguments) {
    const TempFolder folder;
    const Path output = folder / "output";
    Outcome outcome;
    {
        const UniqueFd file(::open(output.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
        ChildProcess child;
        if (!child.Start(FindSystemProgram(program), arguments, {.outputFd = file.Get()}))
            return outcome;
        outcome.status = child.Wait(kPatience);
    }
    outcome.output = ReadText(output);
    return outcome;
}

/// Every file below `folder`, with its size, time and mode.
std::map<Path, std::string> Survey(const Path& folder) {
    std::map<Path, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        struct stat status {};
        lstat(entry.path().c_str(), &status);
        files[entry.path()] =
            std::to_string(status.st_size) + " " + std::to_string(status.st_mtim.tv_sec) + "." +
            std::to_string(status.st_mtim.tv_nsec) + " " + std::to_string(status.st_mode);
    }
    return files;
}

// Where an installation puts the launcher, the other programs with the libraries, and the data.
constexpr char kLauncherFolder[] = "bin";
constexpr char kProgramFolder[] = "lib/kest";
constexpr char kDataFolder[] = "share/kest";

// Mends an installation without a menu entry, icon, document type or licence texts, and a program
// that wrote its own menu entry into the user's home at every start. Also one whose licence list
// was written by hand: it missed a library that is linked and named one that is not.
TEST(InstalledTree, GivesTheDesktopAValidEntryIconDocumentTypeAndTheLicences) {
    const TempFolder root;
    const Path prefix = root / "100% $pure \"maps\"";
    ASSERT_TRUE(Install(prefix));

    const Path entry = prefix / "share/applications/kest.desktop";
    const Outcome entryCheck = RunToTheEnd("desktop-file-validate", {entry});
    EXPECT_EQ(entryCheck.status, 0) << entryCheck.output;
    // Unescaped as a value and then as a command line, it names the launcher.
    EXPECT_THAT(ReadText(entry), HasSubstr("\nExec=\"" + root.Root().string() +
                                           R"(/100%% \\$pure \\"maps\\"/bin/kest" %f)"
                                           "\n"));
    const Outcome metainfoCheck = RunToTheEnd(
        "appstreamcli",
        {"validate", "--no-net", prefix / "share/metainfo/example.vellora.Kest.metainfo.xml"});
    EXPECT_EQ(metainfoCheck.status, 0) << metainfoCheck.output;

    // The types of what `kest FILE` opens or imports, and nothing else.
    EXPECT_THAT(ReadText(entry),
                HasSubstr("\nMimeType=application/x-kest-map;application/gpx+xml;\n"));

    // A document is known by its first bytes too, so also without its extension.
    const Path mime = prefix / "share/mime";
    ASSERT_EQ(RunToTheEnd("update-mime-database", {mime}).status, 0);
    const Path unnamed = root / "unnamed";
    std::filesystem::copy_file(prefix / kDataFolder / "Tutorial.kso", unnamed);
    const ScopedEnvironment types("XDG_DATA_DIRS", (prefix / "share").string() + ":/usr/share");
    EXPECT_THAT(RunToTheEnd("gio", {"info", "-a", "standard::content-type", unnamed}).output,
                HasSubstr("content-type: application/x-kest-map\n"));

    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        const QImage icon(FromPath(prefix / "share/icons/hicolor" / folder / "apps/kest.png"));
        EXPECT_EQ(icon.size(), QSize(size, size)) << folder;
    }
    EXPECT_THAT(ReadText(prefix / "share/icons/hicolor/scalable/apps/kest.svg"), HasSubstr("<svg"));
    const Outcome manual =
        RunToTheEnd("man", {"-l", "-P", "cat", prefix / "share/man/man1/kest.1.gz"});
    EXPECT_THAT(manual.output, HasSubstr("KEST_DATA_DIR"));

    // The licences are those of what the programs link: GeographicLib is, libgeotiff is not.
    const std::string copyright = ReadText(prefix / "share/doc/kest/copyright");
    EXPECT_THAT(copyright,
                testing::StartsWith("Format: https://www.debian.org/doc/packaging-manuals/"
                                    "copyright-format/1.0/\n"));
    EXPECT_THAT(copyright, HasSubstr("\nFiles: *\n"));
    for (const char* library :
         {"libqt6core6", "zlib1g", "libpng16-16", "libjpeg62-turbo", "libtiff6", "libgif7",
          "libsqlite3-0", "libssl3", "libusb-1.0-0", "libgeographiclib23"}) {
        EXPECT_THAT(copyright, HasSubstr("\n " + std::string(library) + "\n")) << library;
        EXPECT_THAT(ReadText(prefix / "share/doc/kest/licenses" / library), HasSubstr("icense"))
            << library;
    }
    EXPECT_THAT(copyright, testing::Not(HasSubstr("geotiff")));
    EXPECT_FALSE(exists(prefix / "share/doc/kest/licenses/libgeotiff5"));
}

TEST(InstalledTree, RunsFromWhereverItIsMoved) {
    const TempFolder root;
    const Path installed = root / "installed";
    ASSERT_TRUE(Install(installed));
    const Path moved = root / "moved elsewhere" / "KEST!";
    std::filesystem::create_directories(moved.parent_path());
    std::filesystem::rename(installed, moved);
    const Path programs = moved / kProgramFolder;
    {
        CKestPrefs prefs(FromPath(UserConfigFolder() / ""));
        prefs.ShowSplash = 0;
        ASSERT_TRUE(prefs.Save());
    }

    ChildProcess launcher;
    ASSERT_TRUE(launcher.Start(moved / kLauncherFolder / kLauncherProgram, {},
                               {.workingFolder = root.Root(), .environment = {"KEST_DATA_DIR="}}));
    const ScopeGuard stop([&] { launcher.Kill(); });
    QString window;
    ASSERT_TRUE(Eventually([&] { return !(window = FindWindow("Level 1 of 5")).isEmpty(); }));

    // The program and the libraries that it binds on loading come from the moved tree. Those that
    // talk to a Zephra or to the viewer on a Palm or Pocket PC are loaded from there too, but only
    // once a command needs them.
    const Path process = Path("/proc") / ToPath(Xdotool({"getwindowpid", window.toStdString()}));
    EXPECT_EQ(std::filesystem::read_symlink(process / "exe"), programs / kMainProgram);
    const std::string maps = ReadText(process / "maps");
    for (const char* library : {"kest_base", "kest_services", "kest_ui"})
        EXPECT_THAT(maps, testing::HasSubstr((programs / HostLibraryName(library)).string()));
    for (const char* library : {"Wirelink", "Farcall", "Deployer", "Storebridge", "Orbisdb",
                                "Tracklane", "Quadraster", "Palmbridge"})
        EXPECT_THAT(maps, testing::Not(testing::HasSubstr(HostLibraryName(library))));
    EXPECT_THAT(maps, testing::Not(testing::HasSubstr(BuildDir().string())));

    // The first start also probes the graphics, with the moved tree's probe.
    EXPECT_TRUE(Eventually([&] { return exists(UserConfigFolder() / config3d::kFileName); }));

    ChooseExit(window);
    EXPECT_TRUE(Eventually([&] {
        std::error_code gone;
        return std::filesystem::read_symlink(process / "exe", gone).empty();
    }));
    EXPECT_EQ(launcher.Wait(kPatience), 0);
    CKestPrefs saved(FromPath(UserConfigFolder() / ""));
    ASSERT_TRUE(saved.Load());
    EXPECT_TRUE(saved.PreviousFile.endsWith("Untitled.kso"));
    EXPECT_FALSE(exists(HomeFolder() / ".local/share/applications"));
}

/// The service, with the settings that point at it in the configuration below `home`, for a user
/// who cannot read the tests' own files.
std::unique_ptr<SimulatedService> ServeUserAt(const Path& home) {
    const ScopedEnvironment config("XDG_CONFIG_HOME", (home / ".config").string());
    auto service = std::make_unique<SimulatedService>();
    const Path authority = home / "sheetmart.pem";
    std::filesystem::copy_file(FindSetting("Sheetmart/TrustedCA").value_or(""), authority);
    WriteSetting("Sheetmart/TrustedCA", authority.string());
    return service;
}

/// Waits for a window and the keyboard there, then types.
bool TypeInto(const std::string& title, const Arguments& text) {
    QString window;
    if (!Eventually([&] { return !(window = FindWindow(title)).isEmpty(); })) return false;
    Arguments arguments{"windowfocus", "--sync", window.toStdString()};
    arguments.insert(arguments.end(), text.begin(), text.end());
    Xdotool(arguments);
    return true;
}

void LogOn() {
    ASSERT_TRUE(TypeInto("Sheetmart Logon", {"type", SheetmartModel::kPassword}));
    ASSERT_TRUE(TypeInto("Sheetmart Logon", {"key", "Return"}));
}

bool CommandsEndWith(SimulatedService& service, QStringList& commands, const QStringList& last) {
    return Eventually([&] {
        commands += service.TakeCommands();
        return commands.size() >= last.size() &&
               commands.mid(commands.size() - last.size()) == last;
    });
}

/// As a user does it: View > Live Map Updates, Search Now, tick all that is found, Download Now,
/// and the password whenever the service asks for it.
void DownloadAllThatIsFound(const QString& mainWindow, SimulatedService& service) {
    PressKeys(mainWindow, {"ctrl+shift+c"});
    QString collection;
    ASSERT_TRUE(
        Eventually([&] { return !(collection = FindWindow("My Map Collection")).isEmpty(); }));
    // A click in the list of results gives it the keyboard; the search button comes next, and
    // after a search the download button next to that.
    const QString geometry = Xdotool({"getwindowgeometry", "--shell", collection.toStdString()});
    const auto number = [&](const QString& name) {
        return geometry.section(name + "=", 1).section('\n', 0, 0).toInt();
    };
    const Arguments clickInList{"mousemove",
                                "--window",
                                collection.toStdString(),
                                std::to_string(number("WIDTH") - 60),
                                std::to_string(number("HEIGHT") / 3),
                                "click",
                                "1"};
    QStringList commands;
    Xdotool(clickInList);
    PressKeys(collection, {"Tab", "space"});
    LogOn();
    // The program takes no input until the search has ended.
    ASSERT_TRUE(CommandsEndWith(service, commands, {"SearchKSQ", "SearchKSL", "Logout"}));
    Xdotool(clickInList);
    PressKeys(collection, {"ctrl+a", "Tab", "Tab", "space"});
    LogOn();
    ASSERT_TRUE(CommandsEndWith(service, commands, {"GetMap", "Logout"}));
}

/// The files of that name below `folder`.
std::vector<Path> FindFiles(const Path& folder, const Path& name) {
    std::vector<Path> found;
    std::error_code missing;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, missing))
        if (entry.path().filename() == name) found.push_back(entry.path());
    return found;
}

// Mends an installation that its users could not write to: every exit said that the preferences
// could not be saved in it, all its users shared one preferences file, and the maps that a user
// downloaded were to go into it.
TEST(InstalledTree, AUserOfAnInstallationOwnedByRootKeepsEverythingOfTheirOwnAtHome) {
    if (geteuid() != 0)
        GTEST_SKIP() << "Only root can make an installation that others can only read.";
    constexpr uid_t kNobody = 65534;
    // Below the private home of the tests, which nobody else may enter.
    char pattern[] = "/tmp/kest-installed-XXXXXX";
    ASSERT_TRUE(mkdtemp(pattern));
    const Path root = pattern;
    const ScopeGuard clean([&] {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    });
    chmod(root.c_str(), 0755);
    const Path prefix = root / "opt";
    ASSERT_TRUE(Install(prefix));
    // What earlier versions kept in the installation is taken over once, but not the folder
    // for downloads that they kept there too.
    {
        const Path data = prefix / kDataFolder / "";
        CKestPrefs old(FromPath(data), FromPath(data));
        old.ShowSplash = 0;
        old.FindText = "Ebbetts Pass";
        old.PreviousFolder = FromPath(data);
        old.Sheetmart.UserID = 1;
        old.Sheetmart.Username = SheetmartModel::kUsername;
        ASSERT_TRUE(old.Save());
    }
    ASSERT_EQ(RunToTheEnd("chmod", {"-R", "a+rX,go-w", prefix}).status, 0);
    const auto before = Survey(prefix);

    const Path home = root / "home";
    std::filesystem::create_directories(home / "run");
    const auto service = ServeUserAt(home);
    constexpr char kQuad[] = "N37095A6.ksq";
    service->AddFile(ServiceFile::Around(kQuad, -95.6875, 37.0625, "Quillstead West"));
    ASSERT_EQ(RunToTheEnd("chown", {"-R", "65534:65534", home}).status, 0);
    chmod((home / "run").c_str(), 0700);

    ChildProcess launcher;
    ASSERT_TRUE(launcher.Start(
        FindSystemProgram("setpriv"),
        {"--reuid=" + std::to_string(kNobody), "--regid=" + std::to_string(kNobody),
         "--clear-groups", "--", prefix / kLauncherFolder / kLauncherProgram},
        {.workingFolder = home,
         .environment = {"HOME=" + home.string(), "XDG_RUNTIME_DIR=" + (home / "run").string(),
                         "TMPDIR=/tmp", "KEST_DATA_DIR="}}));
    // Passed on to the map program, which runs in a session of its own.
    const ScopeGuard stop([&] {
        if (launcher.Id() > 0) ::kill(launcher.Id(), SIGTERM);
        launcher.Wait(kPatience);
    });
    QString window;
    ASSERT_TRUE(Eventually([&] { return !(window = FindWindow("Level 1 of 5")).isEmpty(); }));
    EXPECT_TRUE(Eventually([&] { return exists(home / ".config/kest" / config3d::kFileName); }));
    ASSERT_NO_FATAL_FAILURE(DownloadAllThatIsFound(window, *service));
    ChooseExit(window);
    EXPECT_EQ(launcher.Wait(kPatience), 0);

    CKestPrefs saved(FromPath(home / ".config/kest/"));
    ASSERT_TRUE(saved.Load());
    EXPECT_EQ(saved.FindText, "Ebbetts Pass");
    // New documents begin in a folder that the user may write to.
    EXPECT_EQ(saved.PreviousFile.toStdString(), (home / "Untitled.kso").string());
    EXPECT_EQ(saved.PreviousFolder.toStdString(), (home / "").string());
    EXPECT_THAT(ReadText(home / ".local/state/kest/kest.log"), HasSubstr(" started at "));
    EXPECT_EQ(FindFiles(home / ".local/share/kest/My Maps", kQuad).size(), 1U);
    struct stat owner {};
    ASSERT_EQ(stat((home / ".config/kest/PREFS400.ksp").c_str(), &owner), 0);
    EXPECT_EQ(owner.st_uid, kNobody);
    EXPECT_EQ(Survey(prefix), before);
}

}  // namespace
}  // namespace kest::test
