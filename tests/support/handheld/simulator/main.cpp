// A handheld on a pseudo-terminal; see docs/simulators.md.

#include <iostream>

#include "platform/base/paths.h"
#include "support/handheld/simulator/handheld.h"
#include "support/handheld_database/handheld_layout.h"
#include "support/temp_folder.h"

namespace {

struct Options {
    kest::Path folder;
    kest::Path link;
    bool controlled = false;
};

std::optional<Options> ReadOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--controlled")
            options.controlled = true;
        else if (argument == "--link" && i + 1 < argc)
            options.link = std::filesystem::absolute(argv[++i]);
        else if (options.folder.empty() && !argument.starts_with("--"))
            options.folder = std::filesystem::absolute(argument);
        else
            return std::nullopt;
    }
    if (options.folder.empty()) return std::nullopt;
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = ReadOptions(argc, argv);
    if (!options) {
        std::cerr << "usage: kest_handheld FOLDER [--link PATH]\n";
        return 2;
    }
    kest::test::handheld::Handheld handheld(options->folder, options->controlled);
    if (!options->link.empty()) handheld.Publish(options->link);
    const kest::Path layout = options->folder / "Internal/Database/layout.bin";
    if (!kest::FileExists(layout))
        kest::test::WriteFile(layout, WriteLayout(kest::test::HandheldLayout()));
    if (!options->controlled) std::cout << "export KEST_HANDHELD_DEVICE=";
    std::cout << handheld.Device().native() << std::endl;
    handheld.Run();
}
