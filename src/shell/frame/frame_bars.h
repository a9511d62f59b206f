/*
 * Declares the two functions that fill the main frame's menu bar and toolbar from one command
 * table.
 */
#pragma once

#include <functional>

#include "platform/base/types.h"

class QMenuBar;
class QToolBar;

namespace kest {

class CommandTable;

void FillMenuBar(QMenuBar& bar, CommandTable& commands,
                 const std::function<void(const Path&)>& openRecentFile);
void FillToolBar(QToolBar& bar, CommandTable& commands);

}  // namespace kest
