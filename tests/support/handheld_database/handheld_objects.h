#pragma once

#include <string>

#include "platform/base/types.h"

namespace kest::test {

/// Stores a point of interest in the handheld's database in `folder`, as the handheld makes one
/// of its own: a GPX file cannot give it one. The database must be closed elsewhere.
void AddPointOfInterest(const Path& folder, const std::u16string& name, double latitude,
                        double longitude);

}  // namespace kest::test
