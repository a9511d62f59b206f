#pragma once

#include <QString>

namespace kest {

/// Puts `text` on the clipboard. A failure is reported to the user.
bool WriteClipboardText(const QString& text);

}  // namespace kest
