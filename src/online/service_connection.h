#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "online/http_session.h"
#include "online/service_reply.h"

namespace kest {

class CNetworkLog;

/// For a server that cannot be reached; a line with the host and the cause follows it.
inline constexpr char kConnectionFailedText[] =
    "Connection failed. Please check your connection to the internet and try again.";

/// Stands for the My Maps folder at the start of a downloaded file's path.
inline constexpr char kMyMapsToken[] = "[MyMaps]";

/// Carries one request from its form to its reply. A file that comes as the answer is saved, and
/// the reply then names it in its element "Filename".
class CServiceConnection final : public HttpReceiver,
                                 public std::enable_shared_from_this<CServiceConnection> {
public:
    static constexpr int64_t kMaxBodySize = int64_t{25} * 1024 * 1024;

    /// Both are called on the session's thread, and `done` exactly once.
    struct Reports {
        std::function<void(uint32_t done, uint32_t total)> progress;
        std::function<void()> done;
    };

    /// `fileName` is that of the map or package which the form asks for, if it does, and `fileSize`
    /// its size in bytes as the search or the offer named it; 0 when unknown.
    CServiceConnection(CHttpSession& session, CNetworkLog& log, CServiceForm form, QString fileName,
                       int64_t fileSize = 0);

    void SendRequest(const QUrl& url, Reports reports);
    /// Ends the request at once, and the fetch of the server's notice that may follow it; it is
    /// done as cancelled, unless it had already ended. Any thread may call it.
    void Cancel();
    /// Not to be looked into before the request is done.
    CServiceReply& GetReply() { return m_reply; }

private:
    bool OnHeaders(const HttpResponseHead& head) override;
    bool OnData(const QByteArray& data) override;
    void OnEnd(NetError error, const QString& cause) override;

    bool AllocateBuffer(std::optional<int64_t> contentLength);
    void FetchServerNotice();

    bool AsksForFile() const;
    bool IsBodyAFile() const;
    void ParseBody();
    void ParseAnswer();
    void SaveMap();
    void SavePackage();
    /// `isWhole`, if given, looks at the written file before it takes the place of another.
    bool SaveBody(const Path& path, bool (*isWhole)(const Path& written) = nullptr);
    void ReportSavedFile(const std::string& storedName, const QString& loggedName);

    void Fail(const QString& text);
    /// `text` for the user, and `logged` for the network log, with the numbers that help support.
    void Fail(const QString& text, const QString& logged);
    QString TooLarge() const;
    void Finish();

    CHttpSession& m_session;
    CNetworkLog& m_log;
    const CServiceForm m_form;
    const QString m_fileName;
    const int64_t m_fileSize;
    // Looked up beforehand, since the preferences belong to the user-interface thread.
    const Path m_myMapsFolder;
    const QString m_noticeAddress;

    Reports m_reports;
    QString m_host;
    int m_status = 0;
    std::string m_contentType;
    std::optional<size_t> m_contentLength;  ///< None when the server closes where the body ends.
    std::string m_body;
    CServiceReply m_reply;

    std::mutex m_cancelLock;  ///< Over the two below, which Cancel reads on another thread.
    bool m_cancelled = false;
    /// Not owned: it holds this connection until the notice has come.
    std::weak_ptr<HttpReceiver> m_notice;
};

}  // namespace kest
