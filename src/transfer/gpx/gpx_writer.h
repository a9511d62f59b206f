#pragma once

#include <QByteArray>

#include "transfer/gps_data.h"

namespace kest {

/// The waypoints and routes as a UTF-8 file: GPX 1.1 when `version` is "1.1", else GPX 1.0.
QByteArray WriteGpx(const GpsData& data, const QString& version);

}  // namespace kest
