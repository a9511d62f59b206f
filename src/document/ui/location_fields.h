#pragma once

#include <functional>
#include <utility>
#include <vector>

// The rows in which the user types a position, as angles or in UTM.

#include "document/waypoint_form.h"
#include "platform/ui/form.h"

namespace kest {

using FieldRows = std::vector<std::pair<QString, LayoutItem>>;

/// Rows for Fields(), tied to `location`, which must outlive the form.
FieldRows MakeLocationRows(Form& form, LocationForm& location);

/// Runs `handler` whenever the user changes the position in those rows.
void OnLocationChange(Form& form, LocationForm& location, const std::function<void()>& handler);

}  // namespace kest
