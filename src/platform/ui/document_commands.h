#pragma once

#include <functional>

#include "platform/base/types.h"

class QCloseEvent;
class QMenu;

namespace kest {

class CommandTable;
class Document;

inline constexpr int kIdFileOpen = 57601;
inline constexpr int kIdFileClose = 57602;
inline constexpr int kIdFileSave = 57603;
inline constexpr int kIdFileSaveAs = 57604;
inline constexpr int kIdFirstRecentFile = 57616;
inline constexpr int kIdAppExit = 57665;

/// Appends the recent files to `menu`, and keeps them up to date each time it opens. Choosing one
/// calls `open`; a file that has gone is reported and leaves the list.
void AppendRecentFiles(CommandTable& commands, QMenu& menu,
                       const std::function<void(const Path&)>& open);

/// The end of a frame's `closeEvent`: asks about unsaved changes, and then either ignores the
/// event or tells the document that the frame closes. Returns whether it does.
bool CloseDocumentFrame(Document& document, QCloseEvent& event);

}  // namespace kest
