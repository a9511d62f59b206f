#pragma once

#include <QIcon>

namespace kest {

/// The drawing resources/icons/`name`.svg, which is compiled in and sharp at any size.
/// Null when there is none of that name.
QIcon LoadIcon(const QString& name);

/// Starts drawing the icons that LoadIcon makes of `names`, at `size`, on the worker threads, so
/// that their first paint at that size finds them drawn. For a window that is about to show them.
void PrepareIcons(const QStringList& names, QSize size);

}  // namespace kest
