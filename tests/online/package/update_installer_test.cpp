/*
 * Builds small update packages, installs them into throwaway folders and compares the returned
 * text and the resulting files with what is expected. A test writes the package to one temporary
 * folder, lets the installer work on another and then reads names, contents, permissions and times
 * back from the disk. The installer reports by a text alone: a failure is known by its wording,
 * and an empty text counts as success. Later tests break off an install by failing writes, failing
 * syncs, faulty entries or a kill, and check that the old files stand and no work files stay
 * behind.
 */
#include "online/package/update_installer.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <csignal>

#include <filesystem>

#include "online/package/install_folder.h"
#include "online/package/package_signature.h"
#include "platform/base/ascii.h"
#include "platform/base/file_io.h"
#include "platform/base/paths.h"
#include "platform/base/safe_file.h"
#include "platform/base/settings.h"
#include "support/damage.h"
#include "support/disk_watch.h"
#include "support/failing_write.h"
#include "support/other_process.h"
#include "support/temp_folder.h"
#include "support/update_package/package_builder.h"

namespace kest {
namespace {

using test::PackageBuilder;
using test::TempFolder;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// In the folder rules tested at the end, this element resolves to the folder handed over as the
// data folder. Headers spelled out by a test add it to point the install at `data`.
const std::string kInData = "<attemptInKestDataDir></attemptInKestDataDir>";
// Holds the file name that Install() gives the package, so the two must change together.
const std::string kInvalid = "Failed to update because 'update.ksp' is not a valid update.";

// The word `struct` is needed because the function stat() hides the type of the same name. Links
// are followed. A path that cannot be read gives the zeroed struct, so a test for missing
// permission bits means something only beside one that shows the file is there.
struct stat StatusOf(const Path& path) {
    struct stat status {};
    stat(path.c_str(), &status);
    return status;
}

/// Every name below `folder` with its kind, permissions and content, one line each.
std::string DescribeTree(const Path& folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> lines;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        // Masked to the file type and the nine permission bits, printed in decimal: a regular file
        // with 0644 is octal 0100644 and gives 33188. A file that turned into a folder, or lost
        // its write bit, therefore changes its line.
        const mode_t mode = StatusOf(entry.path()).st_mode;
        std::string line = fs::relative(entry.path(), folder).native() + ' ' +
                           std::to_string(mode & (S_IFMT | ACCESSPERMS));
        if (entry.is_regular_file()) line += ' ' + test::ReadText(entry.path());
        lines.push_back(line);
    }
    // A directory iterator promises no order, so two walks of an unchanged tree could differ
    // without the sort.
    std::ranges::sort(lines);
    std::string tree;
    for (const std::string& line : lines) tree += line + '\n';
    return tree;
}

// Shared ground of the tests. The members are constructed before the constructor's body runs, so
// the temporary settings are in place when the test publisher becomes trusted.
class UpdateInstallerTest : public testing::Test {
protected:
    UpdateInstallerTest() { test::TrustTestPublisher(); }

    // Overwrites update.ksp and uses a new installer for each call, but `data` lives as long as
    // the test. A second call thus meets the files of the first, which the tests of overwriting
    // rely on.
    std::string Install(const Bytes& package) {
        CUpdateInstaller installer(downloads.Write("update.ksp", package));
        installer.SetDataFolder(data.Root());
        return installer.Install();
    }

    test::TempSettings settings;
    test::TempFolder downloads;
    test::TempFolder data;
};

// Spells the bytes out without PackageBuilder, so that the builder and the installer cannot share
// a mistake about the format. The offsets must add up: 243 padded bytes and the 13 of the closing
// tag make a header of 256, "hello" fills 256 to 260, and the list of 110 bytes starts at 261, as
// rootByteOffset says.
TEST_F(UpdateInstallerTest, InstallsAPackageWrittenOutByHand) {
    const std::string package =
        "<kestUpdate><checkBytes>0256.0435</checkBytes><attemptInKestDataDir></"
        "attemptInKestDataDir>"
        "<successMsg>Caf\xE9 done</successMsg><numFiles>1</numFiles>"
        "<rootByteOffset>261</rootByteOffset><rootSrcBytes>110</rootSrcBytes>";
    std::string header = package;
    header.resize(243, ' ');
    std::string list =
        "\n<file><name>a.txt</name><srcByteOffset>256</srcByteOffset><srcBytes>5</srcBytes></file>";
    list.resize(110, ' ');
    // The message holds é as the single byte E9 and is expected back in the encoding of this
    // source, so the installer has to convert it.
    EXPECT_EQ(Install(test::SignAsTestPublisher(AsBytes(header + "</kestUpdate>hello" + list))),
              "Café done");
    EXPECT_EQ(test::ReadText(data / "a.txt"), "hello");

    // A header that does not end where it says may have been cut.
    const std::string unclosed = header + std::string(13, ' ') + "HELLO" + list;
    EXPECT_EQ(Install(test::SignAsTestPublisher(AsBytes(unclosed))),
              "Failed to update because the 'update.ksp' file is incomplete.");
    // The refused package has the same offsets, with 13 blanks for the closing tag, but carries
    // "HELLO". Finding "hello" shows that nothing of it was written.
    EXPECT_EQ(test::ReadText(data / "a.txt"), "hello");
}

TEST_F(UpdateInstallerTest, InstallsFoldersLargeFilesAndAttributes) {
    // Longer than one piece, so the content has to be copied in more than one step.
    std::string large(PackageFile::kPieceSize + 1000, 0);
    // As 251 is prime, the pattern never lines up with a distance that is a power of two, and a
    // piece written twice or at the wrong place shows.
    for (size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i % 251);
    PackageBuilder package(kInData + "<successMsg>All done.</successMsg>");
    package.BeginFolder("Maps")
        .File("big.ksq", large, "", PackageBuilder::Packing::Stored)
        .EndFolder();
    package.File("notes.txt", "text",
                 "<attributes>HIDDEN READ_ONLY</attributes><modTime>1000</modTime>");
    package.File("tool", "#!/bin/sh\n");

    EXPECT_EQ(Install(package.Build()), "All done.");
    // Compared inside EXPECT_TRUE, so that a failure does not print both contents in full.
    EXPECT_TRUE(test::ReadText(data / "Maps/big.ksq") == large);
    EXPECT_EQ(StatusOf(data / "notes.txt").st_mtime, 1000);
    // The mask 0333 joins the write bits (0222) and the execute bits (0111): a read-only text may
    // be neither written nor run. The time checked just before proves that the file exists.
    EXPECT_EQ(StatusOf(data / "notes.txt").st_mode & 0333, 0u);
    EXPECT_TRUE(StatusOf(data / "tool").st_mode & S_IXUSR);

    // Uses the time as the content too, so the text on the disk tells which package won. The
    // installed file has the time 1000: an equal time leaves it alone, 1001 replaces it, although
    // it is read-only. The name in capitals must find the existing notes.txt and not add a second
    // file.
    const auto newer = [](const std::string& time) {
        return PackageBuilder()
            .File("NOTES.TXT", time,
                  "<overwrite>OVERWRITE_NEWER</overwrite><modTime>" + time + "</modTime>")
            .Build();
    };
    EXPECT_EQ(Install(newer("1000")), "");
    EXPECT_EQ(test::ReadText(data / "notes.txt"), "text");
    EXPECT_EQ(Install(newer("1001")), "");
    EXPECT_EQ(test::ReadText(data / "notes.txt"), "1001");
}

// A name that begins with a separator is taken inside the install folder too: it started the
// program of that path outside. Both programs are there, each saying where it lies.
TEST_F(UpdateInstallerTest, StartsTheNamedProgramInsideTheInstallFolder) {
    // A named pipe carries one letter from the started program to the test: 'o' from the one
    // outside the install folder, 'i' from the one inside.
    const Path pipe = downloads / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    downloads.WriteScript("bin/setup", "printf o >" + pipe.native());
    const std::string outside = downloads.Root().relative_path().native();  // "tmp/kest-test-…"
    const struct {
        std::string name;
        std::string folder;  ///< Of the program in the package, below the install folder.
    } cases[] = {
        {"bin\\setup", ""},
        {"/" + outside + "/bin/setup", outside},
        {"\\" + outside + "\\bin\\setup", outside},
    };
    for (const auto& [name, folder] : cases) {
        SCOPED_TRACE(name);
        PackageBuilder package(kInData + "<launchAfterExtraction>" + name +
                               "</launchAfterExtraction>");
        const std::string programFolder = folder + "/bin";
        std::vector<std::string_view> folders = Split(programFolder, '/');
        // With no outer folder the path is "/bin", which splits into an empty part and "bin". The
        // empty part must go, as a folder without a name is refused.
        std::erase(folders, "");
        for (const std::string_view each : folders) package.BeginFolder(std::string(each));
        package.File("setup", "#!/bin/sh\nprintf i >" + pipe.native());
        for (size_t i = 0; i < folders.size(); ++i) package.EndFolder();
        ASSERT_EQ(Install(package.Build()), "");

        // Opening a pipe for reading waits until a writer opens it, so the test needs no polling
        // for a program that runs on its own.
        const UniqueFd reader(open(pipe.c_str(), O_RDONLY));
        char said = 0;
        EXPECT_EQ(read(reader.Get(), &said, 1), 1);
        EXPECT_EQ(said, 'i');
    }
}

TEST_F(UpdateInstallerTest, NothingIsWrittenWithoutTheSignature) {
    const Bytes good = PackageBuilder().BeginFolder("a").File("b", "c").EndFolder().Build();
    // Skips a variant that came out equal to the original, since that one would rightly install.
    test::ForEachDamage(good, [&](const Bytes& damaged) {
        if (damaged != good) {
            EXPECT_EQ(Install(damaged), kInvalid);
        }
    });
    Bytes longer = good;
    longer.push_back(0);
    // Signed anew after the extra byte, so it is the length and not the signature that gets it
    // refused.
    EXPECT_EQ(Install(test::SignAsTestPublisher(longer)), kInvalid);  // than its header says
    // Without the key in the settings even the undamaged package is refused. This comes after the
    // other packages, because from here on no signature could pass.
    RemoveSetting(kUpdateKeySetting);
    EXPECT_EQ(Install(good), kInvalid);
    EXPECT_THAT(data.Names(), IsEmpty());
    EXPECT_THAT(CUpdateInstaller("").Install(), EndsWith("file is unreadable."));
}

TEST_F(UpdateInstallerTest, RefusesFaultsInsideASignedPackage) {
    const char* badFile = "invalid or corrupted file.";
    const char* badFolder = "invalid folder name.";
    // Pairs a signed package with the end of its error text; the start is left out, as it can hold
    // temporary paths. A declared size of 2 or -1 for the single byte "x", for example, ends with
    // the path of the file "a".
    const std::pair<PackageBuilder, const char*> cases[] = {
        {PackageBuilder("<numFiles>0</numFiles>").File("a", "x"), "is incomplete."},
        {PackageBuilder("<rootDstBytes>99999999999</rootDstBytes>").File("a", "x"),
         "is incomplete."},
        // Mends a size check that overflowed on this one.
        {PackageBuilder("<rootSrcBytes>9223372036854775807</rootSrcBytes>").File("a", "x"),
         "is incomplete."},
        {PackageBuilder(kInData + "<numFiles>1</numFiles>"),
         "as many files or folders as expected."},
        {PackageBuilder("<prereqFailMsg>Not here.</prereqFailMsg>").File("a", "x"),
         ":\r\n\r\nNot here."},
        {PackageBuilder().File("..\\a", "x"), badFile},
        {PackageBuilder().File("a:b", "x"), badFile},
        {PackageBuilder().File("C:x", "x"), badFile},
        {PackageBuilder().File("/tmp/a", "x"), badFile},
        {PackageBuilder().BeginFolder("x:y").File("a", "x").EndFolder(), badFolder},
        {PackageBuilder().File("a", "x", "<srcByteOffset>0</srcByteOffset>"), badFile},
        {PackageBuilder().File("a", "x", "<srcBytes>9223372036854775807</srcBytes>"), badFile},
        {PackageBuilder().File("a", "x", "<dstBytes>2</dstBytes>"), "/a'."},
        {PackageBuilder().File("a", "x", "<dstBytes>-1</dstBytes>"), "/a'."},
        {PackageBuilder().BeginFolder("..").File("a", "x").EndFolder(), badFolder},
        {PackageBuilder().EndFolder().File("a", "x"), badFolder},
        // Mends empty names, which were taken as a file or folder named by a blank.
        {PackageBuilder().File("", "x"), badFile},
        {PackageBuilder().File(" ", "x"), badFile},
        {PackageBuilder().BeginFolder("").File("a", "x").EndFolder(), badFolder},
        // Mends a name of a TAB alone, which was installed. A blank inside a name is no fault.
        {PackageBuilder().File("\t", "x"), badFile},
        {PackageBuilder().File(" \t\r\n", "x"), badFile},
        {PackageBuilder().BeginFolder("\t").File("a", "x").EndFolder(), badFolder},
        {PackageBuilder().File("a\tb", "x").File("\t", "x"), badFile},
    };
    for (const auto& [package, ending] : cases) {
        const std::string result = Install(package.Build());
        EXPECT_TRUE(CUpdateInstaller::IsFailure(result));
        EXPECT_THAT(result, EndsWith(ending));
        // Checked within the loop, because the cases share one folder and a leftover has to be
        // charged to the package that caused it.
        EXPECT_THAT(data.Names(), IsEmpty());
    }
}

TEST_F(UpdateInstallerTest, AFullDiskLeavesTheOldInstallation) {
    data.Write("kest4", "old");
    data.Write("lib/libkest.so", "old lib");
    PackageBuilder package;
    package.File("kest4", "new").BeginFolder("lib").File("libkest.so", "new lib").EndFolder();
    package.BeginFolder("maps").File("new.ksq", "quad").EndFolder();
    // The first function says whether the install succeeded, the second looks at the folder after
    // a failed one. The check that follows the call expects the new library, so the last run has
    // to go through.
    test::ForEachFailingWrite([&] { return Install(package.Build()).empty(); },
                              [&] {
                                  EXPECT_EQ(test::ReadText(data / "kest4"), "old");
                                  EXPECT_EQ(test::ReadText(data / "lib/libkest.so"), "old lib");
                                  // Names() lists the top level only, so `lib` is listed
                                  // separately. Exact lists also catch a new `maps` folder or a
                                  // work file left behind.
                                  EXPECT_THAT(data.Names(), ElementsAre("kest4", "lib"));
                                  EXPECT_THAT(ListFolder(data / "lib"), ElementsAre("libkest.so"));
                              });
    EXPECT_EQ(test::ReadText(data / "lib/libkest.so"), "new lib");
}

// Mends an installation that was reported done while a power cut could still take the new files
// or their folders back, or lose them.
TEST_F(UpdateInstallerTest, AnInstallationIsOnTheDiskBeforeItIsReportedDone) {
    data.Write("kest4", "old");
    data.Write("lib/libkest.so", "old lib");
    PackageBuilder package;
    package.File("kest4", "new").BeginFolder("lib").File("libkest.so", "new lib").EndFolder();
    package.BeginFolder("maps").BeginFolder("US").File("new.ksq", "quad").EndFolder().EndFolder();
    // Made before the install, so that it can observe the writes and syncs. The file in maps/US is
    // the hard case: two folders are new as well, and their entries must reach the disk along with
    // the file.
    test::DiskWatch disk;
    ASSERT_EQ(Install(package.Build()), "");
    for (const char* file : {"kest4", "lib/libkest.so", "maps/US/new.ksq"})
        EXPECT_TRUE(disk.WouldSurvivePowerCut(data / file)) << file;

    // Now the sync of the install folder itself fails. The install must report that and put back
    // "new", the content of the install before.
    disk.FailSyncsAt(data.Root());
    EXPECT_THAT(Install(PackageBuilder().File("kest4", "newer").Build()),
                HasSubstr("Failed to overwrite existing file"));
    EXPECT_EQ(test::ReadText(data / "kest4"), "new");
}

// Mends a replaced read-only file that came back writable for its owner.
TEST_F(UpdateInstallerTest, AReplacedFileKeepsItsPermissions) {
    const std::pair<const char*, mode_t> cases[] = {
        {"kest4", 0555}, {"read.me", 0444}, {"shared.txt", 0664}, {"own.txt", 0600}};
    PackageBuilder package;
    for (const auto& [name, mode] : cases) {
        // Sets the mode explicitly after writing, since the mode of a newly created file depends
        // on the umask. Two of the modes deny writing even to the owner, and the replacement has
        // to work all the same.
        ASSERT_EQ(chmod(data.Write(name, "old").c_str(), mode), 0);
        package.File(name, "new");
    }
    EXPECT_EQ(Install(package.Build()), "");
    for (const auto& [name, mode] : cases) {
        EXPECT_EQ(test::ReadText(data / name), "new") << name;
        EXPECT_EQ(StatusOf(data / name).st_mode & ACCESSPERMS, mode) << name;
    }
}

// Mends a file and then a folder of the same name, which failed but left the file and the
// installation's own work files behind.
TEST_F(UpdateInstallerTest, AFailureLeavesTheFolderAsItWasForEveryOrderOfEntries) {
    // Steps from which packages are put together, including senseless ones: a folder never closed,
    // an end without a beginning, or a name used for both a file and a folder.
    enum Step { kFileX, kFileY, kFolderX, kEnd };
    const auto build = [](const std::vector<Step>& steps) {
        PackageBuilder package;
        for (const Step step : steps) {
            if (step == kFileX) package.File("x", "new x");
            if (step == kFileY) package.File("y", "new y");
            if (step == kFolderX) package.BeginFolder("x");
            if (step == kEnd) package.EndFolder();
        }
        return package.Build();
    };
    const std::function<void(TempFolder&)> startingPoints[] = {
        [](TempFolder&) {},
        [](TempFolder& folder) { folder.Write("x", "old x"); },
        [](TempFolder& folder) { folder.Write("x/y", "old y"); },
    };
    // Grows while the loop walks it: a sequence of fewer than three steps is extended by each of
    // the four. That gives 4 + 16 + 64 = 84 packages, each tried on three starting folders, so 252
    // installs. Shorter sequences come first, so the loop can stop at the first one of three
    // steps.
    std::vector<std::vector<Step>> sequences{{}};
    int failures = 0;
    for (size_t i = 0; i < sequences.size() && sequences[i].size() < 3; ++i) {
        for (const Step step : {kFileX, kFileY, kFolderX, kEnd}) {
            // Has to be a copy: push_back may move the vector's elements, and a reference into it
            // would dangle.
            std::vector<Step> longer = sequences[i];
            longer.push_back(step);
            sequences.push_back(longer);
            for (const auto& prepare : startingPoints) {
                TempFolder folder;
                prepare(folder);
                const std::string before = DescribeTree(folder.Root());
                // Does not go through Install(), which would put all the packages into the one
                // shared folder.
                CUpdateInstaller installer(downloads.Write("update.ksp", build(longer)));
                installer.SetDataFolder(folder.Root());
                const std::string result = installer.Install();
                if (CUpdateInstaller::IsFailure(result)) {
                    ++failures;
                    EXPECT_EQ(DescribeTree(folder.Root()), before) << result;
                } else {
                    EXPECT_THAT(DescribeTree(folder.Root()), Not(HasSubstr(".kest-"))) << result;
                }
            }
        }
    }
    EXPECT_GT(failures, 100);  // The table holds both outcomes.
}

// Mends the work files of an install killed midway, which the next install left where they were.
TEST_F(UpdateInstallerTest, AnInstallRemovesTheWorkFilesOfOneThatWasKilled) {
    data.Write("kest4", "old");
    data.Write("lib/libkest.so", "old lib");
    // Near misses of a work file's name: another ending, small letters, no leading dot, too few
    // digits. The cleanup must leave them alone.
    const std::vector<std::string> others = {".kest-0123456789AB.bak", ".kest-0123456789ab.new",
                                             "kest-0123456789AB.old", "lib/.kest-ABC.new"};
    for (const std::string& name : others) data.Write(name, "not ours to remove");
    // Counts names made of ".kest-" (6 characters), 12 capital hex digits and an ending of 4, 22
    // in all. The first character from index 6 on that is no such digit must be the dot at index
    // 18.
    const auto workFiles = [&] {
        int count = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(data.Root())) {
            const std::string name = entry.path().filename().native();
            // substr() throws when it starts beyond the end, hence the limit for names shorter
            // than 18.
            const std::string ending = name.substr(std::min<size_t>(name.size(), 18));
            count += name.starts_with(".kest-") && name.size() == 22 &&
                     name.find_first_not_of("0123456789ABCDEF", 6) == 18 &&
                     (ending == ".tmp" || ending == ".new" || ending == ".old");
        }
        return count;
    };
    PackageBuilder package;
    package.File("kest4", "new").BeginFolder("lib").File("libkest.so", "new lib");
    package.File("libmore.so", "more").EndFolder();
    const Path packagePath = downloads.Write("update.ksp", package.Build());
    // Installs in a child process that kills itself at its n-th write, and tells whether that
    // happened. With fewer than n writes the child reaches _exit(0) and the answer is false. It
    // leaves by _exit so that it does not run the parent's cleanup, which would remove the folders
    // still in use.
    const auto killedAtWrite = [&](int n) {
        const pid_t child = ::fork();
        if (child == 0) {
            int writes = 0;
            SetWriteHook([&] { return ++writes == n ? ::raise(SIGKILL) : 0; });
            CUpdateInstaller installer(packagePath);
            installer.SetDataFolder(data.Root());
            installer.Install();
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFSIGNALED(status);
    };
    int left = 0;
    // Kills at the first write, then at the second, and so on, until an install gets through. Each
    // install starts from what the killed one before it left, and `left` keeps the highest count
    // seen.
    for (int n = 1; killedAtWrite(n); ++n) left = std::max(left, workFiles());
    EXPECT_GE(left, 3);
    {
        // A second live process with an install open on the same folder and one new file written.
        // The transaction is static so that it outlives the function that made it.
        const test::OtherProcess running([&] {
            static InstallTransaction other(data.Root());
            if (!SafeReplace(other.NewFileFor(data / "kest4"), "theirs"))
                throw std::runtime_error("cannot write");
        });
        const int before = workFiles();
        EXPECT_EQ(Install(package.Build()), "");
        EXPECT_EQ(workFiles(), before);  // nobody can tell the killed one's from the running one's
    }
    // The other process has ended with the block above, so its work file now counts as abandoned
    // and has to go too.
    EXPECT_EQ(Install(package.Build()), "");
    EXPECT_EQ(workFiles(), 0);
    for (const std::string& name : others) EXPECT_TRUE(exists(data / name)) << name;
    EXPECT_EQ(test::ReadText(data / "lib/libmore.so"), "more");
}

// Mends an update that failed on its third file but left the first two installed.
TEST_F(UpdateInstallerTest, AFaultMidwayInstallsNothing) {
    data.Write("kest4", "old");
    PackageBuilder package;
    package.File("kest4", "new").BeginFolder("maps").File("a.ksq", "quad").EndFolder();
    package.File("broken", "x", "<dstBytes>2</dstBytes>");
    // The entry declares 2 bytes but holds 1. The list of names below also shows that the folder
    // `maps`, needed by an earlier entry, was not left behind.
    EXPECT_THAT(Install(package.Build()), EndsWith("/broken'."));
    EXPECT_EQ(test::ReadText(data / "kest4"), "old");
    EXPECT_THAT(data.Names(), ElementsAre("kest4"));
}

// Mends links in the install folder that led the update's files to wherever they pointed.
TEST_F(UpdateInstallerTest, FollowsNoSymbolicLinkInTheInstallFolder) {
    downloads.Write("mine/own.txt", "mine");
    namespace fs = std::filesystem;
    // A link to a file and a link to a folder are treated differently: the first is replaced by a
    // regular file, the second makes the install fail, because files would have to pass through
    // it.
    fs::create_symlink(downloads / "mine/own.txt", data / "readme.txt");
    fs::create_directory_symlink(downloads / "mine", data / "maps");

    EXPECT_EQ(Install(PackageBuilder().File("readme.txt", "new").Build()), "");
    EXPECT_EQ(test::ReadText(downloads / "mine/own.txt"), "mine");
    // Needed besides the content, since reading follows links and would find "new" at the target
    // as well.
    EXPECT_FALSE(fs::is_symlink(data / "readme.txt"));
    EXPECT_EQ(test::ReadText(data / "readme.txt"), "new");

    PackageBuilder intoLink;
    intoLink.BeginFolder("maps").File("own.txt", "new").EndFolder();
    EXPECT_THAT(Install(intoLink.Build()),
                EndsWith("symbolic link '" + (data / "maps").native() + "'."));
    EXPECT_EQ(test::ReadText(downloads / "mine/own.txt"), "mine");
}

// Mends an entry that claimed a huge inflated size and got all of it in memory at once.
TEST_F(UpdateInstallerTest, InflatesWithinABoundedBuffer) {
    std::string noise(300'000, 0);
    uint32_t seed = 1;
    // A simple generator whose unsigned arithmetic wraps. The top byte is taken because the low
    // bits of such a generator repeat after a short period. The result hardly compresses, so there
    // is plenty of real data to inflate before the size proves wrong.
    for (char& c : noise) c = static_cast<char>((seed = seed * 1103515245 + 12345) >> 24);
    const Bytes package =
        PackageBuilder().File("big", noise, "<dstBytes>300000000</dstBytes>").Build();

    // The highest memory use of the process so far, which Linux gives in kilobytes. It never
    // falls, so it is read once after the package is built, and only the growth during the install
    // counts.
    const auto peakKilobytes = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_maxrss;
    };
    const long before = peakKilobytes();
    EXPECT_THAT(Install(package), EndsWith("/big'."));
    // The entry claims 300,000,000 bytes, about 293,000 KB, for 300,000 real ones. A buffer of the
    // claimed size, once filled, would go far beyond the limit.
    EXPECT_LT(peakKilobytes() - before, 64'000);
}

TEST_F(UpdateInstallerTest, FindsTheInstallFolderByTheFirstRuleThatApplies) {
    const std::string top = downloads.Root();
    // The marks serve as the required file in the cases below. They ask for MARK in capitals, so
    // the search has to ignore case.
    downloads.Write("registered/mark");
    downloads.Write("system/sub/mark");
    WriteSetting(RegistryKey("SOFTWARE\\Vellora Maps", "Home"), top + "/registered/");
    WriteSetting(kSystemFolderSetting, top + "/system");
    const auto existing = [&](const char* name) {
        return "<attemptExisting>" + top + name + "</attemptExisting>";
    };
    const std::string create = "<attemptCreate>" + top + "/made</attemptCreate>";
    const std::string needsMark = "<prereq>MARK</prereq>";

    // The kind of rule decides, not its place in the header: the registry wins although the data
    // folder is written first. An unknown registry key falls through to the data folder. With the
    // mark required, an existing folder without it is passed over for the next, but a data folder
    // without it ends the search, even though `registered` would fit. The slash at the end of the
    // registry value is dropped.
    const std::pair<std::string, std::string> cases[] = {
        {kInData + "<attemptFromRegistry>HKEY_LOCAL_MACHINE\\SOFTWARE\\Vellora "
                   "Maps\\Home</attemptFromRegistry>",
         top + "/registered"},
        {kInData + "<attemptFromRegistry>HKEY_LOCAL_MACHINE\\A\\B</attemptFromRegistry>",
         data.Root()},
        {"<attemptInSystemDir></attemptInSystemDir>", top + "/system"},
        {needsMark + "<attemptInSystemDir>sub</attemptInSystemDir>", top + "/system/sub"},
        {needsMark + kInData + existing("/registered"), ""},
        {needsMark + existing("/system") + existing("/registered"), top + "/registered"},
        {needsMark + create, ""},
        {existing("/missing") + create, top + "/made"},
        // Too short to name a folder of its own, such as the root.
        {"<attemptExisting>/</attemptExisting>" + existing("/registered"), top + "/registered"},
    };
    for (const auto& [header, expected] : cases) {
        EXPECT_EQ(FindInstallFolder(header, data.Root()), expected) << header;
    }
}

}  // namespace
}  // namespace kest
