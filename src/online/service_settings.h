#pragma once

// Where the service and the publisher's web server are. See docs/settings.md.

#include <QString>
#include <QUrl>

#include "platform/base/types.h"

namespace kest {

inline constexpr char kServiceHostSetting[] = "Sheetmart/Host";
inline constexpr char kServicePortSetting[] = "Sheetmart/Port";
inline constexpr char kTrustedCaSetting[] = "Sheetmart/TrustedCA";
inline constexpr char kWebHostSetting[] = "Sheetmart/WebHost";

/// Not valid while no host is set.
QUrl GetServiceUrl();
/// The plain HTTP address of `path` on the publisher's web server; empty while no host is set.
QString GetWebAddress(const QString& path);

/// What the user is told of a request that was not sent because `setting` names no server. The
/// update notice shows 80 characters.
QString NoServerNotice(const char* setting);

/// The folder of the downloads, as the preferences name it.
Path GetMyMapsPath();

}  // namespace kest
