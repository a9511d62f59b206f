#pragma once

#include <QIcon>

namespace kest {

/// One of the drawings in print.qrc, by its name without ".svg".
QIcon LoadPrintPicture(const QString& name);

}  // namespace kest
