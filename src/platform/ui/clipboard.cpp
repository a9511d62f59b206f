/*
 * Writes text and reads it back, since setText reports no failure. Only emptiness is compared, so
 * an empty text succeeds when the clipboard reads back empty.
 */
#include "platform/ui/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "platform/services/prompts.h"

namespace kest {

bool WriteClipboardText(const QString& text) {
    QClipboard& clipboard = *QGuiApplication::clipboard();
    clipboard.setText(text);
    if (clipboard.text().isEmpty() == text.isEmpty()) return true;
    ShowWarning(
        "Sorry. Can't write to the clipboard. Either memory is low or it is being used by another "
        "application.");
    return false;
}

}  // namespace kest
