#pragma once

#include <QObject>
#include <QUrl>
#include <array>
#include <memory>

#include "online/network_log.h"
#include "online/service_reply.h"
#include "platform/base/newest_instance.h"

namespace kest {

class CGeoRect;
class CHttpSession;
class CServiceConnection;
struct AccountProfile;

/// Follows requests that run in the background. It is called on the user-interface thread, and may
/// start the next request from there. One that dies is called no more.
class CNetListener {
public:
    /// `index` is the request's slot. `total` is at least 1.
    virtual void OnProgress(int /*index*/, uint32_t /*done*/, uint32_t /*total*/) {}
    /// A refused request has kNoSlot, and is reported before its start function returns.
    virtual void OnRequestDone(int index, ReplyPtr reply) = 0;

protected:
    ~CNetListener();
};

/// The way to the map exchange, for the user-interface thread. Each command has a start function.
/// With a listener it returns null at once; without, it waits and returns the reply. While it
/// waits the windows repaint, and a key or mouse button pressed ends the request at once (see
/// CheckForUserInput): its reply is then `cancelled`.
class CNetworkManager final : public NewestInstance<CNetworkManager> {
public:
    static constexpr int kSlotCount = 10;
    static constexpr int kNoSlot = -1;

    CNetworkManager();
    /// Drops the running requests without a word to their listeners, and writes the log.
    ~CNetworkManager();

    ReplyPtr Logon(const QString& userName, const QString& password,
                   CNetListener* listener = nullptr);
    ReplyPtr Logout(const QString& session, CNetListener* listener = nullptr);

    ReplyPtr RegisterNewUser(const AccountProfile& profile, CNetListener* listener = nullptr);
    ReplyPtr RegisterExistingUser(const QString& session, CNetListener* listener = nullptr);
    ReplyPtr EditUser(const QString& session, const AccountProfile& profile,
                      CNetListener* listener = nullptr);
    ReplyPtr ChangePassword(const QString& session, const QString& newPassword,
                            CNetListener* listener = nullptr);
    ReplyPtr GetHintQuestion(const QString& userName, CNetListener* listener = nullptr);
    ReplyPtr ResetPassword(const QString& userName, const QString& hintAnswer,
                           CNetListener* listener = nullptr);

    /// An empty `updatedSince` finds files of any age.
    ReplyPtr SearchKSQ(const QString& session, const CGeoRect& area, const QString& updatedSince,
                       CNetListener* listener = nullptr);
    ReplyPtr SearchKSL(const QString& session, const CGeoRect& area, const QString& updatedSince,
                       CNetListener* listener = nullptr);
    /// `fileSize` is the size that the search listed, which the file must have; 0 checks nothing.
    ReplyPtr GetMap(const QString& session, const QString& fileName,
                    CNetListener* listener = nullptr, int64_t fileSize = 0);

    ReplyPtr CheckAppVersion(int major, int minor, int build, CNetListener* listener = nullptr);
    /// `packageSize` is the size that the offer named, which the package must have; 0 checks
    /// nothing.
    ReplyPtr GetAppUpdate(int major, int minor, int build, CNetListener* listener = nullptr,
                          int64_t packageSize = 0);

    /// Ends the running requests of `listener` at once, whatever the server does. The listener
    /// hears nothing more of them.
    void Cancel(const CNetListener* listener);

    /// Whether a request is under way whose reply has not been handed over.
    bool IsBusy() const;

    void Log(const QString& text) { m_log.Log(text); }
    void FlushLog();

private:
    friend CNetListener;
    friend ReplyReleaser;

    struct CNetOperation {
        std::shared_ptr<CServiceConnection> connection;  ///< Null in a free slot.
        CNetListener* listener = nullptr;
        bool running = false;
    };

    ReplyPtr Start(const CServiceForm& form, CNetListener* listener, const QString& fileName = {},
                   int64_t fileSize = 0);
    ReplyPtr Refuse(NetRequestKind kind, const QString& reason, CNetListener* listener);
    ReplyPtr SendAndWait(int index, const QUrl& url);
    void SendInBackground(int index, const QUrl& url);
    void OnRequestDone(int index);
    ReplyPtr TakeReply(int index);
    void ReleaseReply(CServiceReply* reply);
    void ForgetListener(const CNetListener* listener);
    CNetOperation& Slot(int index) { return m_slots.at(index - 1); }

    CNetworkLog m_log;
    std::array<CNetOperation, kSlotCount> m_slots;
    /// Takes the reports of the session's thread over to ours.
    QObject m_mailbox;
    std::unique_ptr<CHttpSession> m_session;
};

/// The application holds one for its whole run.
inline CNetworkManager& GetNetworkManager() { return *CNetworkManager::Newest(); }

}  // namespace kest
