/*
 * Sorts the arguments into files and options, settles on one action, and answers those that need
 * no start of the program. ParseCommandLine only records what it finds; printing is left to
 * AnswerWithoutStarting. FileArguments goes the opposite way and shares IsOption with the parser,
 * so both agree on which names need protection.
 */
#include "platform/base/command_line.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/base/version.h"

namespace kest {
namespace {

constexpr int kMisuseStatus = 2;

constexpr char kUsage[] =
    "Usage: kest [FILE...]\n"
    "Starts KEST!, the topographic map program. A map document (.kso) is opened, and GPX\n"
    "and KEST! GPS text files (.gpx, .txt) are imported into it, or into a new document\n"
    "when none is named. Without FILE, KEST! starts with a new document.\n"
    "\n"
    "  -h, --help     show this text and exit\n"
    "  -v, --version  show the version and exit\n"
    "  --             take what follows as files, even names that begin with '-'\n"
    "\n"
    "The exit status is the map program's: 1 when it could not start, 2 for an unknown\n"
    "option. KEST_DATA_DIR names another data folder. See kest(1).\n";

// The size test leaves "-" alone as a file, while "--" counts as an option.
bool IsOption(std::string_view argument) { return argument.size() > 1 && argument.front() == '-'; }

}  // namespace

CommandLine ParseCommandLine(std::span<const char* const> arguments) {
    CommandLine line;
    bool help = false;
    bool version = false;
    bool onlyFiles = false;
    for (const std::string_view argument : arguments) {
        // Once "--" has been seen, a second "--" is taken as a file name.
        if (onlyFiles || !IsOption(argument)) {
            line.files.emplace_back(argument);
        } else if (argument == "--") {
            onlyFiles = true;
        } else if (argument == "-h" || argument == "--help") {
            help = true;
        } else if (argument == "-v" || argument == "--version") {
            version = true;
        } else if (line.misuse.empty()) {
            line.misuse = "unknown option '" + std::string(argument) + "'";
        }
    }
    using enum CommandLine::Action;
    // Decided after the loop, so order does not matter: "--bogus -h" still gives Help.
    line.action = help ? Help : version ? Version : !line.misuse.empty() ? Misuse : Start;
    // Fields that do not belong to the chosen action are emptied, as the struct promises.
    if (line.action != Start) line.files.clear();
    if (line.action != Misuse) line.misuse.clear();
    return line;
}

std::vector<std::string> FileArguments(const std::vector<Path>& files) {
    std::vector<std::string> arguments;
    // One name with a leading dash is enough: "a.gpx" and "-b.gpx" become "--", "a.gpx", "-b.gpx".
    // The marker must come first, because it affects only what follows.
    if (std::ranges::any_of(files, [](const Path& file) { return IsOption(file.native()); }))
        arguments.emplace_back("--");
    for (const Path& file : files) arguments.push_back(file.native());
    return arguments;
}

std::optional<int> AnswerWithoutStarting(const CommandLine& line) {
    switch (line.action) {
    case CommandLine::Action::Start:
        return std::nullopt;
    case CommandLine::Action::Help:
        std::fputs(kUsage, stdout);
        return EXIT_SUCCESS;
    case CommandLine::Action::Version:
        std::printf("%s %s\n", kProductName, VersionText().c_str());
        return EXIT_SUCCESS;
    case CommandLine::Action::Misuse:
        break;
    }
    std::fprintf(stderr, "kest: %s\n%s", line.misuse.c_str(), kUsage);
    return kMisuseStatus;
}

}  // namespace kest
