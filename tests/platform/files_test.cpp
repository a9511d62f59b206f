/*
 * Tests file handling against real files in a temporary folder: replacing a file whole or not at
 * all, error codes, clean-up after killed processes, folder modes, and the mapping of drive paths
 * with backslashes to names on disk. A SafeFile collects its writes beside the target, which
 * changes only on Commit. Helpers make writes or syncs fail, run code in another process or
 * without privileges, and redirect settings and folders, so that faults and mounts can be staged.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <csignal>

#include "platform/base/ascii.h"
#include "platform/base/drives.h"
#include "platform/base/file_io.h"
#include "platform/base/folders.h"
#include "platform/base/last_error.h"
#include "platform/base/paths.h"
#include "platform/base/safe_file.h"
#include "platform/base/secrets.h"
#include "platform/base/settings.h"
#include "platform/base/unique_fd.h"
#include "support/build_tree.h"
#include "support/disk_watch.h"
#include "support/failing_write.h"
#include "support/other_process.h"
#include "support/temp_folder.h"

namespace kest {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

struct Files : testing::Test {
    test::TempSettings settings;
    test::TempFolder folder;
};

TEST_F(Files, ASaveThatFailsAtAnyWriteLeavesOnlyTheOldFile) {
    const Path path = folder.Write("trip.kso", "old");
    const std::string large(600'000, 'x');
    // The second lambda looks at the folder after each failed try. A last try gets through, which
    // the check after this call relies on.
    test::ForEachFailingWrite(
        [&] {
            SafeFile file(path);
            file.Write("....");
            file.Write(large);
            file.Write("end");
            // Overwrites the four dots written first; the replacement has the same length, so the
            // text behind it stays intact.
            file.WriteAt(0, AsBytes("head"));
            return file.Commit();
        },
        [&] {
            EXPECT_EQ(test::ReadText(path), "old");
            EXPECT_THAT(folder.Names(), ElementsAre("trip.kso"));
        });
    // Compared inside EXPECT_TRUE, so that a failure does not print two texts of 600,007
    // characters.
    EXPECT_TRUE(test::ReadText(path) == "head" + large + "end");

    EXPECT_TRUE(SafeCopy(path, folder / "copy"));
    EXPECT_TRUE(test::ReadFile(folder / "copy") == test::ReadFile(path));
}

// Mends a save that was reported done while a power cut could still lose it, and one whose sync
// failed.
TEST_F(Files, ASaveIsOnTheDiskBeforeItIsReportedDone) {
    test::DiskWatch disk;
    const Path path = folder.Write("trip.kso", "old");
    // A plain write does not sync, so this also shows that the watch can tell the difference.
    EXPECT_FALSE(disk.WouldSurvivePowerCut(path));
    ASSERT_TRUE(SafeReplace(path, "new"));
    EXPECT_TRUE(disk.WouldSurvivePowerCut(path));
    ASSERT_TRUE(SafeCopy(path, folder / "copy"));
    EXPECT_TRUE(disk.WouldSurvivePowerCut(folder / "copy"));

    disk.FailSyncsAt(folder.Root());
    EXPECT_FALSE(SafeReplace(path, "newer"));
    // The cause must outlive the clean-up that follows the failure, because callers read it
    // afterwards.
    EXPECT_EQ(errno, EIO);
    // Proves that the staged fault was really met, and that the save did not fail for another
    // reason.
    EXPECT_GT(disk.FailedSyncs(), 0);
    EXPECT_EQ(test::ReadText(path), "new");
    EXPECT_THAT(folder.Names(), ElementsAre("copy", "trip.kso"));
}

TEST_F(Files, AFailedSaveSaysWhy) {
    EXPECT_FALSE(SafeReplace(folder / "missing/a", "x"));
    EXPECT_EQ(GetLastError(), kErrorFileNotFound);
    EXPECT_FALSE(SafeReplace(folder.MakeFolder("maps"), "x"));
    EXPECT_EQ(GetLastError(), kErrorAccessDenied);

    // Root may replace any file, so the refusal shows only to someone without privileges.
    const Path readOnly = folder.Write("read-only.kso", "old");
    fs::permissions(readOnly, fs::perms::owner_read);
    // The lambda returns 0 for a save that got through and the error code otherwise, so one number
    // carries both outcomes.
    EXPECT_EQ(test::RunUnprivileged(
                  folder.Root(), [&] { return SafeReplace(readOnly, "new") ? 0 : GetLastError(); }),
              kErrorAccessDenied);
    EXPECT_EQ(test::ReadText(readOnly), "old");

    // A write that the system refuses says why, which need not be a full disk.
    const UniqueFd reading(::open(readOnly.c_str(), O_RDONLY | O_CLOEXEC));
    // The descriptor is open for reading alone, so the system answers EBADF. Reporting a full disk
    // for each failed write would be wrong here.
    EXPECT_FALSE(WriteAll(reading.Get(), AsBytes("new")));
    EXPECT_EQ(errno, EBADF);
    EXPECT_EQ(GetLastError(), ErrorFromErrno(EBADF));

    // Stays in force to the end of the test, so checks that need working writes belong above it.
    const test::FailingWrite fullDisk;
    EXPECT_FALSE(SafeReplace(folder / "a", "x"));
    EXPECT_EQ(GetLastError(), kErrorDiskFull);
    EXPECT_EQ(errno, ENOSPC);
}

// Mends the hidden temporary files of killed saves, which stayed beside the document for good.
TEST_F(Files, ASaveRemovesWhatKilledSavesLeftButNothingARunningOneOwns) {
    const Path trip = folder / "trip.kso";
    const auto killedSave = [&] {
        // SIGKILL ends the child before any destructor runs, so its temporary file stays behind as
        // after a crash.
        const pid_t child = ::fork();
        if (child == 0) {
            SafeFile file(trip);
            file.WriteAt(0, AsBytes("half a trip"));
            ::raise(SIGKILL);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFSIGNALED(status);
    };
    // The static keeps the file open after the lambda has returned, so this save is still running
    // during the clean-up.
    const test::OtherProcess running([&] { static SafeFile open(folder / "other.kso"); });
    ASSERT_TRUE(killedSave());
    std::vector<std::string> leftovers = folder.Names();
    // One file belongs to the killed save and one to the running save; neither target exists yet.
    ASSERT_EQ(leftovers.size(), 2U);
    // Near misses of the temporary names: another ending, lower-case digits, something after the
    // ending, no leading dot, and no pattern at all.
    const std::vector<std::string> others = {".kest-0123456789AB.new", ".kest-0123456789ab.tmp",
                                             ".kest-0123456789AB.tmp~", "kest-0123456789AB.tmp",
                                             "notes.tmp"};
    for (const std::string& name : others) folder.Write(name, "not ours to remove");

    // Opening a file for saving is what clears the folder of abandoned ones.
    SafeFile ours(folder / "ours.kso");
    const auto gone = [&](const std::string& name) { return !exists(folder / name); };
    EXPECT_EQ(std::ranges::count_if(leftovers, gone), 1);  // the other one is still being saved
    EXPECT_EQ(std::ranges::count_if(others, gone), 0);
    // The running save's file, the five others and the one just opened.
    EXPECT_EQ(folder.Names().size(), 7U);  // with ours
    EXPECT_TRUE(ours.Write("mine") && ours.Commit());
    EXPECT_EQ(test::ReadText(folder / "ours.kso"), "mine");
    EXPECT_FALSE(exists(trip));
}

// Mends a configuration folder, which holds the key to the stored password, that every user could
// look into (0755).
TEST_F(Files, TheFoldersOfTheUsersOwnFilesAreMadeForTheUserAlone) {
    const auto mode = [](const Path& path) {
        struct stat status {};
        ::stat(path.c_str(), &status);
        return status.st_mode & 0777;
    };
    // The mode is set by chmod because the umask could narrow the one given at creation.
    const Path home = folder.MakeFolder("home");
    ::chmod(home.c_str(), 0755);
    const test::ScopedEnvironment config("XDG_CONFIG_HOME", (home / ".config").native());
    const test::ScopedEnvironment state("XDG_STATE_HOME", (home / ".local/state").native());
    ASSERT_TRUE(WriteSetting("Ports/COM3", "/dev/ttyUSB0"));
    ASSERT_TRUE(ProtectSecret("password"));
    const Path log = UserFile(UserStateFolder(), "kest.log");
    // Includes the folders made on the way, such as .local, and not just the last one of each
    // path.
    for (const Path& made : {home / ".config", UserConfigFolder(), home / ".local",
                             home / ".local/state", log.parent_path()}) {
        EXPECT_EQ(mode(made), 0700U) << made;
    }
    // What was there keeps its mode.
    EXPECT_EQ(mode(home), 0755U);
}

TEST_F(Files, ReplacingKeepsPermissionsAndLinks) {
    const Path real = folder.WriteScript("real", "exit");
    fs::create_symlink(real, folder / "link");
    // Renaming the new file onto the link would turn the link into a plain file, so the save has
    // to go to the link's target.
    ASSERT_TRUE(SafeReplace(folder / "link", "new"));
    EXPECT_TRUE(fs::is_symlink(folder / "link"));
    EXPECT_EQ(test::ReadText(real), "new");
    // The script was executable by its owner, and the file that takes its place must have the same
    // mode.
    EXPECT_EQ(fs::status(real).permissions(), fs::perms::owner_all);
}

TEST_F(Files, ReadingRefusesWhatIsNoPlainFileOfFittingSize) {
    const Path path = folder.Write("a", "12345");
    // A file of exactly the limit is accepted; one byte over is refused and not cut short.
    EXPECT_EQ(ReadTextFile(path, 5), "12345");
    EXPECT_FALSE(ReadTextFile(path, 4));
    EXPECT_FALSE(ReadTextFile("/dev/zero", 100'000));
    EXPECT_FALSE(ReadWholeFile(folder.Root()));
    // Opening a pipe that has no writer would block, so a reader that does not guard against it
    // hangs here.
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    EXPECT_FALSE(ReadWholeFile(folder / "pipe"));
    // Files under /proc report a size of 0 yet have content, so the reported size cannot decide
    // how much to read.
    EXPECT_THAT(ReadTextFile("/proc/self/mounts").value_or(""), testing::HasSubstr(" / "));
}

TEST_F(Files, StoredNamesFindTheirFilesInAnyCase) {
    const Path quad = folder.Write("USMAPS/Sample/N36095H4.ksq");
    // Two folders now differ only in case. "usmaps" matches this one exactly, but only the other
    // has Sample, so the search must try both.
    folder.Write("usmaps/other.ksq");
    const Path root = folder.Root();
    EXPECT_EQ(ResolvePath(root, "usmaps\\sample\\n36095h4.KSQ"), quad);
    EXPECT_EQ(ResolvePath(root, "usmaps\\"), root / "usmaps/");
    // Parts that exist take their case from the disk; the rest stay as asked, ready for a file to
    // be created.
    EXPECT_EQ(ResolvePath(root, "Usmaps\\SAMPLE\\New\\File.ksq"),
              root / "USMAPS/Sample/New/File.ksq");
    EXPECT_EQ(ResolvePath(AsciiLower(ToDrivePath(quad))), quad);
    EXPECT_EQ(ResolvePath(AsciiUpper(quad.native())), quad);

    // A backslash is an ordinary character in a Linux name, so a path that exists as given is used
    // unchanged.
    const Path odd = folder.Write("back\\slash");
    EXPECT_EQ(ResolvePath(odd.native()), odd);
}

TEST_F(Files, TheResolverNoticesChangesAtOnce) {
    // Asking before the file exists gives a remembered answer the chance to go wrong in the steps
    // that follow.
    EXPECT_EQ(ResolvePath(folder.Root(), "a.ksq"), folder / "a.ksq");
    folder.Write("A.KSQ");
    EXPECT_EQ(ResolvePath(folder.Root(), "a.ksq"), folder / "A.KSQ");
    fs::rename(folder / "A.KSQ", folder / "a.KSQ");
    EXPECT_EQ(ResolvePath(folder.Root(), "a.ksq"), folder / "a.KSQ");
}

TEST_F(Files, NamedFoldersAreDrivesThatKeepTheirLetters) {
    EXPECT_EQ(settings.AddDisc(folder / "disc"), "D:\\");
    EXPECT_EQ(settings.AddRemovableDrive(folder / "card/"), "E:\\");
    const Path unit = folder.Write("card/USBTRANS/UNIT_ID.DAT");

    EXPECT_EQ(DriveOf(folder / "disc/US_D01").type, DriveType::CdRom);
    // "disc2" begins with the same letters as "disc" but lies outside it, so paths must be
    // compared by whole parts.
    EXPECT_EQ(DriveOf(folder / "disc2").type, DriveType::Fixed);
    EXPECT_EQ(ToDrivePath(unit), "E:\\USBTRANS\\UNIT_ID.DAT");

    // With the disc gone, D: leads nowhere, and the card stays E: and does not move up.
    fs::remove(folder / "disc");
    EXPECT_EQ(ListDrives().size(), 2u);
    EXPECT_EQ(ResolvePath("d:\\us_d01"), Path());
    EXPECT_EQ(ResolvePath("e:\\usbtrans\\unit_id.dat"), unit);
}

TEST_F(Files, OnlyOpticalAndRemovableMountsBecomeDrives) {
    // \040 is the mount table's octal form of a space. The tmpfs lies under /media but has no
    // device, and the optical drive counts although it is mounted elsewhere.
    const std::vector<Drive> drives = RemovableMounts(
        "/dev/root / ext4 rw 0 0\n"
        "/dev/nosuch1 /home ext4 rw 0 0\n"
        "tmpfs /media/ann tmpfs rw 0 0\n"
        "/dev/sr0 /mnt/cd iso9660 ro 0 0\n"
        "/dev/nosuch2 /media/ann/MY\\040GPS vfat rw 0 0\n");
    EXPECT_THAT(
        drives,
        ElementsAre(testing::FieldsAre(testing::_, DriveType::Removable, Path("/media/ann/MY GPS")),
                    testing::FieldsAre(testing::_, DriveType::CdRom, Path("/mnt/cd"))));
}

TEST_F(Files, NamesFromOutsideMustStayInsideTheirFolder) {
    // Two dots are refused only as a whole part of the path, so "a..b" and "..a" pass. "a/.." is
    // refused although it leads back to the folder itself.
    for (const char* good : {"a", "a\\b/c", "a..b", "..a"})
        EXPECT_TRUE(StaysInsideFolder(good)) << good;
    for (const char* bad : {"", "..", "a\\..\\..\\b", "a/..", "/etc", "\\a", "c:\\a"})
        EXPECT_FALSE(StaysInsideFolder(bad)) << bad;
}

TEST_F(Files, TheDataFolderIsTheProgramFolderUnlessMoved) {
    EXPECT_EQ(DataFolder(), fs::canonical(test::DeliverablesDir()));
    // Moves the data folder for the rest of the test, after the default has been checked.
    const test::TempDataFolder data;
    const Path help = data.Write("pdf/KestHelp.pdf");
    EXPECT_EQ(DataFile("PDF\\KESTHELP.PDF"), help);
}

}  // namespace
}  // namespace kest
