#include "print/print_pictures.h"

// The linker drops the resources of a static library unless they are named, outside any namespace.
static void LinkPrintResources() { Q_INIT_RESOURCE(print); }

namespace kest {

QIcon LoadPrintPicture(const QString& name) {
    LinkPrintResources();
    return QIcon(":/print/" + name + ".svg");
}

}  // namespace kest
