#pragma once

// Hands pages and files to the desktop's programs. Each function tells the user why it failed.

#include <QString>

#include "platform/base/types.h"

namespace kest {

/// An empty address stands for the product's page. One that looks like an option is refused.
bool OpenWebPage(const QString& address);

/// Without a reader, the user is offered the page where one can be had.
void OpenPdfFile(const Path& file);

/// `path` is a stored name, such as a note's link.
bool OpenLinkedFile(const QString& path);

}  // namespace kest
