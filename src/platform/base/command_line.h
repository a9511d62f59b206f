#pragma once

// The command line of the launcher and of the map program, which take the same one:
//   kest [-h | --help | -v | --version] [--] [FILE...]

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/base/types.h"

namespace kest {

struct CommandLine {
    enum class Action { Start, Help, Version, Misuse };

    Action action = Action::Start;
    /// In the order given; for Start only.
    std::vector<Path> files;
    /// For Misuse: what was wrong, such as "unknown option '--bogus'".
    std::string misuse;
};

/// `arguments` are those after the program's name. Help wins wherever it stands before "--", then
/// version, then a misused option; "--" makes all that follows files, and "-" alone is a file.
CommandLine ParseCommandLine(std::span<const char* const> arguments);

/// The arguments that name `files` to a program that parses them as above.
std::vector<std::string> FileArguments(const std::vector<Path>& files);

/// Answers help and version on the standard output, and a misuse with the usage on the standard
/// error. Returns the exit status when the program should end so (0, or 2 for a misuse), nothing
/// when it should start.
std::optional<int> AnswerWithoutStarting(const CommandLine& line);

}  // namespace kest
