// The program that a user starts: the splash, a waiting update, then the map program, whose exit
// status becomes ours.

#include <QApplication>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "companions/launcher/launcher_dlg.h"
#include "platform/base/folders.h"
#include "platform/base/program_names.h"
#include "platform/base/version.h"
#include "platform/ui/widget_services.h"

namespace {

constexpr char kUsage[] =
    "Usage: kest [FILE]\n"
    "Starts KEST!, the topographic map program. FILE is a map document (.kso) to open, or\n"
    "a GPX or KEST! GPS text file (.gpx, .txt) to import into a new document; without FILE,\n"
    "KEST! starts with a new document.\n"
    "\n"
    "  -h, --help     show this text and exit\n"
    "  -v, --version  show the version and exit\n"
    "\n"
    "The exit status is the map program's. KEST_DATA_DIR names another data folder.\n";

/// What the command line asks to be printed instead of starting, if anything.
std::optional<std::string> AnswerWithoutStarting(int argc, char** argv) {
    if (argc != 2) return std::nullopt;
    const std::string_view option = argv[1];
    if (option == "-h" || option == "--help") return kUsage;
    if (option == "-v" || option == "--version")
        return std::string(kest::kProductName) + " " + kest::VersionText() + "\n";
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace kest;

    if (const auto answer = AnswerWithoutStarting(argc, argv)) {
        std::fputs(answer->c_str(), stdout);
        return EXIT_SUCCESS;
    }

    ChildProcess mapProgram;
    {
        const QApplication application(argc, argv);
        const WidgetServices services;
        const Path program = FindProgram(kMainProgram);
        CLauncherDlg launcher({.ownFolder = ExecutablePath().parent_path(),
                               .dataFolder = DataFolder(),
                               .program = program.empty() ? DataFolder() / kMainProgram : program,
                               .arguments = {argv + 1, argv + argc}},
                              mapProgram);
        launcher.exec();
    }
    return mapProgram.WaitForExit().value_or(EXIT_FAILURE);
}
