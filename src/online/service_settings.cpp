/*
 * Builds the addresses of the map server and the web server from settings that are read at each
 * call, and resolves the download folder from the preferences.
 */
#include "online/service_settings.h"

#include "core/text_constants.h"
#include "platform/base/settings.h"
#include "platform/services/qt_text.h"
#include "prefs/kest_prefs.h"

namespace kest {

QUrl GetServiceUrl() {
    constexpr int kHttpsPort = 443;
    QUrl url;
    url.setHost(QString::fromStdString(ReadSetting(kServiceHostSetting)));
    // Tests the host as QUrl took it, so one that it refuses also yields the invalid URL.
    if (url.host().isEmpty()) return {};
    url.setScheme("https");
    url.setPort(ReadIntSetting(kServicePortSetting, kHttpsPort));
    url.setPath(endpoint::kServiceRequestPath);
    return url;
}

QString GetWebAddress(const QString& path) {
    const QString host = QString::fromStdString(ReadSetting(kWebHostSetting));
    return host.isEmpty() ? QString() : "http://" + host + path;
}

QString NoServerNotice(const char* setting) {
    return QString("KEST! has no map server to ask. The setting %1 names one.")
        .arg(QString::fromLatin1(setting));
}

Path GetMyMapsPath() { return ResolveStoredPath(Prefs().Sheetmart.DownloadPath); }

}  // namespace kest
