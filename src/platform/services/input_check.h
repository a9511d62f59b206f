#pragma once

// For long work on the user-interface thread: the wait cursor, and a look at the user's input.

#include "platform/base/newest_instance.h"

namespace kest {

/// The newest one is in force. Without any, nothing shows and the user never interrupts.
class InputService : public NewestInstance<InputService> {
public:
    virtual ~InputService() = default;

    /// Runs the pending events with all input swallowed; true if there was a key or button press.
    virtual bool TakePendingPress() = 0;
    /// Calls nest: each `true` is followed by its own `false`.
    virtual void SetWaitCursor(bool shown) = 0;
};

/// Lets windows repaint, and tells whether a key or mouse button was pressed since the last look.
/// No command runs and no window closes meanwhile, and background work is held.
bool CheckForUserInput();

/// Timers and queued steps that touch the document, the map or a device do nothing while this
/// is true: they would run in the middle of other work.
bool IsBackgroundWorkHeld();

/// Holds background work for a whole operation, including the prompts that it shows.
class [[nodiscard]] BackgroundHold {
public:
    BackgroundHold();
    BackgroundHold(const BackgroundHold&) = delete;
    BackgroundHold& operator=(const BackgroundHold&) = delete;
    ~BackgroundHold();
};

/// Shows the wait cursor until the scope ends. These nest, and prompts show the normal cursor.
class [[nodiscard]] WaitCursor {
public:
    WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
    ~WaitCursor();
};

}  // namespace kest
