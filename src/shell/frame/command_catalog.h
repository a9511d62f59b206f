#pragma once

namespace kest {

class CommandTable;

/// Gives every command of command_ids.h its text, keys, help and icon. What a command does is up
/// to the feature that owns it.
void DescribeCommands(CommandTable& commands);
/// The name of the command's icon for LoadIcon, or null when it has none.
const char* CommandIconName(int id);

}  // namespace kest
