/*
 * Holds message texts about GPS receivers as inline constants, so that several source files can
 * include them and share one definition.
 */
#pragma once

namespace kest::receiver_text {

inline constexpr char kNotSupported[] =
    "Sorry. KEST! does not support that GPS receiver at this time.";
inline constexpr char kNoUsbConnection[] = "Could not establish USB connection to device.";
inline constexpr char kPortInUse[] = "The COM port seems to be in use by another application.";
inline constexpr char kNotResponding[] =
    "The GPS is not responding. You may want to check the connection and try again.";
inline constexpr char kStoppedResponding[] =
    "The GPS stopped responding. You may want to check the connection and try again.";
inline constexpr char kCalledOff[] =
    "You called off the upload, and nothing was sent to the GPS receiver.";
// Ends in a line break, unlike the other texts here, so text appended to it starts on a new line.
inline constexpr char kCalledOffImport[] =
    "You called off the import, and what had arrived before is kept.\n";

}  // namespace kest::receiver_text
