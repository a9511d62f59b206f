// A handheld on a pseudo-terminal; see docs/simulators.md.

#include <iostream>

#include "support/handheld/simulator/handheld.h"

int main(int argc, char** argv) {
    const bool controlled = argc == 3 && argv[2] == std::string_view("--controlled");
    if (argc != 2 && !controlled) {
        std::cerr << "usage: kest_handheld FOLDER\n";
        return 2;
    }
    kest::test::handheld::Handheld handheld(std::filesystem::absolute(argv[1]), controlled);
    if (!controlled) std::cout << "export KEST_HANDHELD_DEVICE=";
    std::cout << handheld.Device().native() << std::endl;
    handheld.Run();
}
