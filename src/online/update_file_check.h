#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace kest {

class CHttpSession;
class CUpdateHost;

/// Looks for an update on the web server and talks the user through downloading it. The window
/// never waits for the server: the notice is fetched in the background, and the questions begin
/// when it has come. The download then waits with the windows painted and a time limit, and any
/// key or mouse button cancels it. For the user-interface thread only.
class CUpdateFileCheck {
public:
    /// `handOver` is called when the package is in the data folder and the user wants to restart.
    CUpdateFileCheck(CUpdateHost& host, std::function<void()> handOver);
    ~CUpdateFileCheck();

    /// While a check is under way a further one only makes it speak up when it finds nothing.
    void Start(bool automatic);
    bool IsRunning() const { return m_session != nullptr; }

private:
    void OnFetched(const QString& text);
    void Converse(const QString& text);

    CUpdateHost& m_host;
    std::function<void()> m_handOver;
    bool m_automatic = false;
    /// Takes the notice from the session's thread over to ours.
    QObject m_mailbox;
    std::unique_ptr<CHttpSession> m_session;  ///< While the notice is fetched.
};

}  // namespace kest
