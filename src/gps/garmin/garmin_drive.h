#pragma once

#include <QString>
#include <optional>

#include "platform/base/types.h"

namespace kest {

/// A Garmin receiver in mass-storage mode. Both files lie on its drive, and need not exist.
struct GarminDrive {
    /// The model, or "GPS device".
    QString description;
    /// The GPX file to write for the receiver.
    Path toUnit;
    /// The GPX file with what the receiver holds now.
    Path fromUnit;
};

/// The first removable drive that has a "Garmin/GarminDevice.xml".
std::optional<GarminDrive> FindGarminDrive();

}  // namespace kest
