#pragma once

// Receivers that show as drives. List the folder in the setting Drives/Removable.

#include "platform/base/types.h"
#include "support/gps/receiver_data.h"

namespace kest::test {

/// A Roventa with the identifier "ROVENTA-0042". Its two default files and "Track Logs/Day 1.log"
/// hold `data`; a file that would be empty is not made.
void MakeRoventaDrive(const Path& root, const ReceiverData& data = SampleReceiverData());

/// A Garmin "Trailmate 60" whose "Garmin/GPX/Current/Current.gpx" holds `data`.
void MakeGarminDrive(const Path& root, const ReceiverData& data = SampleReceiverData());

}  // namespace kest::test
