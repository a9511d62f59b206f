#pragma once

#include <QIcon>

namespace kest {

/// The drawing resources/icons/`name`.svg, which is compiled in and sharp at any size.
/// Null when there is none of that name.
QIcon LoadIcon(const QString& name);

}  // namespace kest
