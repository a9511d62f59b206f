// A handheld on a pseudo-terminal; see docs/simulators.md.

#include <iostream>

#include "platform/base/paths.h"
#include "support/handheld/simulator/handheld.h"
#include "support/handheld_database/handheld_layout.h"
#include "support/temp_folder.h"

int main(int argc, char** argv) {
    const bool controlled = argc == 3 && argv[2] == std::string_view("--controlled");
    if (argc != 2 && !controlled) {
        std::cerr << "usage: kest_handheld FOLDER\n";
        return 2;
    }
    kest::test::handheld::Handheld handheld(std::filesystem::absolute(argv[1]), controlled);
    const kest::Path layout = kest::Path(argv[1]) / "Internal/Database/layout.bin";
    if (!kest::FileExists(layout))
        kest::test::WriteFile(layout, WriteLayout(kest::test::HandheldLayout()));
    if (!controlled) std::cout << "export KEST_HANDHELD_DEVICE=";
    std::cout << handheld.Device().native() << std::endl;
    handheld.Run();
}
