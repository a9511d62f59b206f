#pragma once

#include <QString>

#include "geo/geo_point.h"

namespace kest {

/// The folder in which a downloaded quad or street file of this position is kept, such as
/// `myMapsFolder` + "Quads/US_NW/B40120/D44121/". Creates nothing.
QString MakeMyMapsFolder(const QString& myMapsFolder, CGeoPoint position, const QString& fileName);

}  // namespace kest
