#pragma once

#include "platform/base/types.h"

namespace kest {

/// What a wizard hands to the dialogs that choose a Roventa's files, and reads back after them.
struct UsbExchangeChoices {
    Path exportRoot;
    Path importRoot;
    bool exportWaypoints = true;
    bool exportRoutes = true;
    bool importWaypoints = true;
    bool importRoutes = true;
    bool importTracks = true;
    /// The user cancelled the question about a file that exists.
    bool exchangeCancelled = false;
};

/// The program has one.
inline UsbExchangeChoices& GetUsbExchangeChoices() {
    static UsbExchangeChoices choices;
    return choices;
}

}  // namespace kest
