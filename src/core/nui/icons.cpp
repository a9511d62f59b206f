#include "core/nui/icons.h"

#include <QFile>

namespace kest {

QIcon LoadIcon(const QString& name) {
    const QString file = ":/icons/" + name + ".svg";
    return QFile::exists(file) ? QIcon(file) : QIcon();
}

}  // namespace kest
