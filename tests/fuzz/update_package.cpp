// An update package, installed into the data folder as the launcher installs one. Every input is
// signed here with the tests' key, so that the installer reads past the signature, which no
// fuzzer could forge.

#include "fuzz/fuzz_input.h"
#include "online/package/update_installer.h"
#include "support/temp_folder.h"
#include "support/update_package/package_builder.h"

namespace {

using namespace kest;

/// These name folders anywhere on the disk, or a program to start once the package is in: a
/// signed package may, but a fuzzer must not.
constexpr std::string_view kReachingElements[] = {"<attemptExisting>", "<attemptCreate>",
                                                  "<launchAfterExtraction>"};

bool ReachesOutside(std::string_view package) {
    return std::ranges::any_of(kReachingElements, [&](std::string_view element) {
        return package.find(element) != package.npos;
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const test::TempSettings settings;
    static const bool trusted = (test::TrustTestPublisher(), true);
    if (!trusted || ReachesOutside(AsText({data, size}))) return 0;

    const Path folder = fuzz::InputFolder() / "data";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    CUpdateInstaller installer(
        fuzz::WriteInput(test::SignAsTestPublisher({data, size}), "update.ksp"));
    installer.SetDataFolder(folder);
    installer.Install();
    return 0;
}
