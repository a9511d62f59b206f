#include "platform/services/opener.h"

#include "platform/services/qt_text.h"

namespace kest {

OpenResult OpenTarget(const QString& target) {
    Opener* opener = Opener::Newest();
    return opener ? opener->Open(target) : OpenWithDesktop(ToPath(target));
}

bool HasApplicationFor(const QString& mimeType) {
    Opener* opener = Opener::Newest();
    return opener ? opener->HasApplicationFor(mimeType)
                  : DesktopHasApplicationFor(mimeType.toStdString());
}

}  // namespace kest
