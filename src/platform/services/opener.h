#pragma once

#include <QString>

#include "platform/base/desktop_open.h"
#include "platform/base/newest_instance.h"

namespace kest {

/// Takes the desktop's place while it lives.
class Opener : public NewestInstance<Opener> {
public:
    virtual ~Opener() = default;

    virtual OpenResult Open(const QString& target) = 0;
    virtual bool HasApplicationFor(const QString& mimeType) = 0;
};

/// Opens a web address, a file or a folder in the program that the user's desktop has for it.
OpenResult OpenTarget(const QString& target);

/// Whether a link that came from outside, such as a note's in a shared document, may be opened.
/// Web and mail addresses ("http", "https", "mailto", and names that begin with "www.") may. An
/// executable file or a desktop entry never may, and the user is told so. Anything else, another
/// scheme or a local file, is shown to the user in full and may be opened if they agree.
bool MayOpenLink(const QString& target);

/// For a type such as "application/pdf" or "x-scheme-handler/http".
bool HasApplicationFor(const QString& mimeType);

}  // namespace kest
