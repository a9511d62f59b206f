/*
 * Passes requests to the newest InputService and counts background holds, so that nested holds end
 * only with the last one.
 */
#include "platform/services/input_check.h"

namespace kest {
namespace {

int backgroundHolds = 0;

void SetWaitCursor(bool shown) {
    if (InputService* service = InputService::Newest()) service->SetWaitCursor(shown);
}

}  // namespace

bool CheckForUserInput() {
    // Lives until the service has run its events, so timers that fire meanwhile see the hold.
    const BackgroundHold hold;
    InputService* service = InputService::Newest();
    return service && service->TakePendingPress();
}

bool IsBackgroundWorkHeld() { return backgroundHolds > 0; }

BackgroundHold::BackgroundHold() { ++backgroundHolds; }

BackgroundHold::~BackgroundHold() { --backgroundHolds; }

WaitCursor::WaitCursor() { SetWaitCursor(true); }

WaitCursor::~WaitCursor() { SetWaitCursor(false); }

}  // namespace kest
