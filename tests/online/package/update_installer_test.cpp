#include "online/package/update_installer.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>

#include "online/package/install_folder.h"
#include "online/package/package_signature.h"
#include "platform/base/paths.h"
#include "platform/base/settings.h"
#include "support/damage.h"
#include "support/failing_write.h"
#include "support/temp_folder.h"
#include "support/update_package/package_builder.h"

namespace kest {
namespace {

using test::PackageBuilder;
using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;

const std::string kInData = "<attemptInKestDataDir></attemptInKestDataDir>";
const std::string kInvalid = "Failed to update because 'update.ksp' is not a valid update.";

struct stat StatusOf(const Path& path) {
    struct stat status {};
    stat(path.c_str(), &status);
    return status;
}

class UpdateInstallerTest : public testing::Test {
protected:
    UpdateInstallerTest() { test::TrustTestPublisher(); }

    std::string Install(const Bytes& package) {
        CUpdateInstaller installer(downloads.Write("update.ksp", package));
        installer.SetDataFolder(data.Root());
        return installer.Install();
    }

    test::TempSettings settings;
    test::TempFolder downloads;
    test::TempFolder data;
};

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
    EXPECT_EQ(Install(test::SignAsTestPublisher(AsBytes(header + "</kestUpdate>hello" + list))),
              "Café done");
    EXPECT_EQ(test::ReadText(data / "a.txt"), "hello");
}

TEST_F(UpdateInstallerTest, InstallsFoldersLargeFilesAndAttributes) {
    std::string large(PackageFile::kPieceSize + 1000, 0);
    for (size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i % 251);
    PackageBuilder package(kInData + "<successMsg>All done.</successMsg>");
    package.BeginFolder("Maps")
        .File("big.ksq", large, "", PackageBuilder::Packing::Stored)
        .EndFolder();
    package.File("notes.txt", "text",
                 "<attributes>HIDDEN READ_ONLY</attributes><modTime>1000</modTime>");
    package.File("tool", "#!/bin/sh\n");

    EXPECT_EQ(Install(package.Build()), "All done.");
    EXPECT_TRUE(test::ReadText(data / "Maps/big.ksq") == large);
    EXPECT_EQ(StatusOf(data / "notes.txt").st_mtime, 1000);
    EXPECT_EQ(StatusOf(data / "notes.txt").st_mode & 0333, 0u);
    EXPECT_TRUE(StatusOf(data / "tool").st_mode & S_IXUSR);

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

TEST_F(UpdateInstallerTest, StartsTheNamedProgramAfterwards) {
    const Path pipe = downloads / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    PackageBuilder package(kInData + "<launchAfterExtraction>bin\\setup</launchAfterExtraction>");
    package.BeginFolder("bin").File("setup", "#!/bin/sh\nprintf x >" + pipe.native()).EndFolder();
    ASSERT_EQ(Install(package.Build()), "");

    const UniqueFd reader(open(pipe.c_str(), O_RDONLY));
    char said = 0;
    EXPECT_EQ(read(reader.Get(), &said, 1), 1);
}

TEST_F(UpdateInstallerTest, NothingIsWrittenWithoutTheSignature) {
    const Bytes good = PackageBuilder().BeginFolder("a").File("b", "c").EndFolder().Build();
    test::ForEachDamage(good, [&](const Bytes& damaged) {
        if (damaged != good) {
            EXPECT_EQ(Install(damaged), kInvalid);
        }
    });
    Bytes longer = good;
    longer.push_back(0);
    EXPECT_EQ(Install(test::SignAsTestPublisher(longer)), kInvalid);  // than its header says
    RemoveSetting(kUpdateKeySetting);
    EXPECT_EQ(Install(good), kInvalid);
    EXPECT_THAT(data.Names(), IsEmpty());
    EXPECT_THAT(CUpdateInstaller("").Install(), EndsWith("file is unreadable."));
}

TEST_F(UpdateInstallerTest, RefusesFaultsInsideASignedPackage) {
    const char* badFile = "invalid or corrupted file.";
    const char* badFolder = "invalid folder name.";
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
    };
    for (const auto& [package, ending] : cases) {
        const std::string result = Install(package.Build());
        EXPECT_TRUE(CUpdateInstaller::IsFailure(result));
        EXPECT_THAT(result, EndsWith(ending));
        EXPECT_THAT(data.Names(), IsEmpty());
    }
}

TEST_F(UpdateInstallerTest, AFullDiskLeavesTheOldInstallation) {
    data.Write("kest4", "old");
    data.Write("lib/libkest.so", "old lib");
    PackageBuilder package;
    package.File("kest4", "new").BeginFolder("lib").File("libkest.so", "new lib").EndFolder();
    package.BeginFolder("maps").File("new.ksq", "quad").EndFolder();
    test::ForEachFailingWrite([&] { return Install(package.Build()).empty(); },
                              [&] {
                                  EXPECT_EQ(test::ReadText(data / "kest4"), "old");
                                  EXPECT_EQ(test::ReadText(data / "lib/libkest.so"), "old lib");
                                  EXPECT_THAT(data.Names(), ElementsAre("kest4", "lib"));
                                  EXPECT_THAT(ListFolder(data / "lib"), ElementsAre("libkest.so"));
                              });
    EXPECT_EQ(test::ReadText(data / "lib/libkest.so"), "new lib");
}

// Mends an update that failed on its third file but left the first two installed.
TEST_F(UpdateInstallerTest, AFaultMidwayInstallsNothing) {
    data.Write("kest4", "old");
    PackageBuilder package;
    package.File("kest4", "new").BeginFolder("maps").File("a.ksq", "quad").EndFolder();
    package.File("broken", "x", "<dstBytes>2</dstBytes>");
    EXPECT_THAT(Install(package.Build()), EndsWith("/broken'."));
    EXPECT_EQ(test::ReadText(data / "kest4"), "old");
    EXPECT_THAT(data.Names(), ElementsAre("kest4"));
}

// Mends links in the install folder that led the update's files to wherever they pointed.
TEST_F(UpdateInstallerTest, FollowsNoSymbolicLinkInTheInstallFolder) {
    downloads.Write("mine/own.txt", "mine");
    namespace fs = std::filesystem;
    fs::create_symlink(downloads / "mine/own.txt", data / "readme.txt");
    fs::create_directory_symlink(downloads / "mine", data / "maps");

    EXPECT_EQ(Install(PackageBuilder().File("readme.txt", "new").Build()), "");
    EXPECT_EQ(test::ReadText(downloads / "mine/own.txt"), "mine");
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
    for (char& c : noise) c = static_cast<char>((seed = seed * 1103515245 + 12345) >> 24);
    const Bytes package =
        PackageBuilder().File("big", noise, "<dstBytes>300000000</dstBytes>").Build();

    const auto peakKilobytes = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_maxrss;
    };
    const long before = peakKilobytes();
    EXPECT_THAT(Install(package), EndsWith("/big'."));
    EXPECT_LT(peakKilobytes() - before, 64'000);
}

TEST_F(UpdateInstallerTest, FindsTheInstallFolderByTheFirstRuleThatApplies) {
    const std::string top = downloads.Root();
    downloads.Write("registered/mark");
    downloads.Write("system/sub/mark");
    WriteSetting(RegistryKey("SOFTWARE\\Vellora Maps", "Home"), top + "/registered/");
    WriteSetting(kSystemFolderSetting, top + "/system");
    const auto existing = [&](const char* name) {
        return "<attemptExisting>" + top + name + "</attemptExisting>";
    };
    const std::string create = "<attemptCreate>" + top + "/made</attemptCreate>";
    const std::string needsMark = "<prereq>MARK</prereq>";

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
    };
    for (const auto& [header, expected] : cases) {
        EXPECT_EQ(FindInstallFolder(header, data.Root()), expected) << header;
    }
}

}  // namespace
}  // namespace kest
