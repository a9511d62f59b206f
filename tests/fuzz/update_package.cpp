// An update package, installed into the data folder as the launcher installs one. Every input is
// signed here with the tests' key, so that the installer reads past the signature, which no
// fuzzer could forge.
//
// The rules that name an install folder anywhere on the disk, and the program to start once the
// package is in, are kept but fenced: each folder that they name becomes one of the same name in
// this process's private folder, and the program one that is never written, so that nothing is
// created outside and nothing is started.

#include <algorithm>
#include <filesystem>

#include "fuzz/fuzz_input.h"
#include "online/package/update_installer.h"
#include "platform/base/ascii.h"
#include "support/temp_folder.h"
#include "support/update_package/package_builder.h"

namespace {

using namespace kest;

constexpr std::string_view kFolderRules[] = {"attemptExisting", "attemptCreate"};
constexpr std::string_view kStartRule = "launchAfterExtraction";

/// A name of one level made of the letters of `text`.
std::string FolderName(std::string_view text) {
    std::string name = "f";
    std::ranges::copy_if(text, std::back_inserter(name), [](char c) {
        return IsAsciiAlnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == ' ';
    });
    return name;
}

/// Replaces the text of every element `name` as the installer finds them, by `fence` of it.
template <class Fence>
void FenceElements(std::string& package, std::string_view name, Fence fence) {
    const std::string opening = '<' + std::string(name) + '>';
    const std::string closing = "</" + std::string(name) + '>';
    for (size_t from = 0;;) {
        const size_t tag = package.find(opening, from);
        const size_t end = tag == package.npos ? package.npos : package.find(closing, tag);
        if (end == package.npos) return;
        const size_t start = tag + opening.size();
        const std::string fenced = fence(std::string_view(package).substr(start, end - start));
        package.replace(start, end - start, fenced);
        from = start + fenced.size();
    }
}

std::string Fenced(ByteSpan input) {
    std::string package(AsText(input));
    for (const std::string_view rule : kFolderRules) {
        FenceElements(package, rule, [](std::string_view text) {
            return (fuzz::InputFolder() / "folders" / FolderName(text)).native();
        });
    }
    FenceElements(package, kStartRule, [](std::string_view text) {
        return (fuzz::InputFolder() / "never" / FolderName(text)).native();
    });
    return package;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const test::TempSettings settings;
    static const bool trusted = (test::TrustTestPublisher(), true);
    if (!trusted) return 0;

    const Path folder = fuzz::InputFolder() / "data";
    for (const Path& fresh : {folder, fuzz::InputFolder() / "folders"}) {
        std::filesystem::remove_all(fresh);
        std::filesystem::create_directory(fresh);
    }
    const std::string package = Fenced({data, size});
    CUpdateInstaller installer(
        fuzz::WriteInput(test::SignAsTestPublisher(AsBytes(package)), "update.ksp"));
    installer.SetDataFolder(folder);
    installer.Install();
    return 0;
}
