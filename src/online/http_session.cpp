/*
 * Carries HTTP transfers on the session's thread and hands each response to a receiver as headers,
 * data and an end. Start and Cancel queue their work to that thread, where Access sends the
 * request and a Transfer attached to the reply watches its deadlines and pace. Every outcome that
 * a Transfer reports goes through its End, which gives up the receiver, so a second end finds
 * nobody to tell. The text receiver and the blocking file fetch build on BoundedReceiver and
 * accept only a whole body with status 200.
 */
#include "online/http_session.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <algorithm>
#include <future>
#include <utility>

#include "online/service_settings.h"
#include "online/web_text.h"
#include "platform/base/safe_file.h"
#include "platform/base/settings.h"
#include "platform/base/version.h"
#include "platform/services/clock_timer.h"
#include "platform/services/input_check.h"
#include "platform/services/qt_text.h"

namespace kest {
namespace {

// A limit that passes in silence is noticed at the next look, so about this much late at worst.
constexpr Milliseconds kWatchInterval{100};

// Read anew for each request, so a changed setting or file counts from the next one. A file that
// is missing or cannot be opened adds no certificates, which leaves the system's authorities.
QList<QSslCertificate> ReadTrustedCertificates() {
    QFile file(FromPath(ReadSetting(kTrustedCaSetting)));
    if (!file.exists() || !file.open(QIODevice::ReadOnly)) return {};
    return QSslCertificate::fromDevice(&file);
}

QNetworkRequest MakeRequest(const HttpRequest& wanted, const QList<QSslCertificate>& trusted) {
    QNetworkRequest request(wanted.url);
    if (wanted.url.scheme() == "https") {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.addCaCertificates(trusted);
        request.setSslConfiguration(tls);
    }
    request.setHeader(QNetworkRequest::UserAgentHeader, kProductName);
    request.setRawHeader("Pragma", "no-cache");
    // These two make the announced length that of the body as we get it.
    request.setRawHeader("Accept-Encoding", "identity");
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    if (wanted.form) {
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        request.setRawHeader("Accept", "application/x-vlkestserver");
        // A redirection thus reaches the receiver with its own status instead of being followed.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::ManualRedirectPolicy);
    }
    return request;
}

// Asked only when a reply finished without any headers. That is why NoError is a failure here too:
// the peer ended the exchange without a usable answer.
NetError Translate(QNetworkReply::NetworkError error) {
    switch (error) {
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::ProxyNotFoundError:
        return NetError::kUnknownHost;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError:
        return NetError::kTimeout;
    case QNetworkReply::SslHandshakeFailedError:
        return NetError::kCertificate;
    case QNetworkReply::RemoteHostClosedError:
        return NetError::kClosedEarly;
    case QNetworkReply::NoError:
    case QNetworkReply::ProtocolFailure:
        return NetError::kInvalidResponse;
    default:
        return NetError::kCannotConnect;
    }
}

/// Follows one reply, whose child it is, and watches the time limits.
class Transfer final : public QObject {
public:
    Transfer(QNetworkReply* reply, const HttpRequest& request,
             std::shared_ptr<HttpReceiver> receiver)
        : QObject(reply),
          m_reply(*reply),
          m_receiver(std::move(receiver)),
          m_nextSign(request.connectLimit),
          m_total(request.totalLimit ? Deadline(*request.totalLimit) : Deadline::Never()) {
        // Once the request is out, the connect limit gives way to the inactivity limit, which is
        // counted anew from each later arrival.
        connect(reply, &QNetworkReply::requestSent, this, &Transfer::OnSignOfLife);
        connect(reply, &QNetworkReply::readyRead, this, &Transfer::Read);
        connect(reply, &QNetworkReply::finished, this, &Transfer::OnFinished);
        // Kept from here because it names the actual fault of the certificate; OnFinished fills in
        // Qt's general error text only if m_cause is still empty.
        connect(reply, &QNetworkReply::sslErrors, this, [this](const QList<QSslError>& errors) {
            if (!errors.isEmpty()) m_cause = errors.first().errorString();
        });
        m_watch.OnTimeout([this] { Watch(); });
        m_watch.Start(kWatchInterval);
    }

    // After the end m_receiver is null and matches nothing, so a late cancel has no effect.
    void CancelFor(const HttpReceiver& receiver) {
        if (m_receiver.get() == &receiver) End(NetError::kCancelled);
    }

private:
    void Watch() {
        if (m_nextSign.Expired() || m_total.Expired()) return End(NetError::kTimeout);
        if (!KeepsPace()) End(NetError::kTooSlow);
    }

    /// Looked at on every arrival too, so that the last byte of a body that came too late fails.
    bool KeepsPace() {
        // No pace is asked before the headers, when m_nextSign and m_total are the limits, nor
        // once the announced length is in.
        if (!m_hasHeaders || (m_length && m_received >= *m_length)) return true;
        if (m_bodyTotal.Expired()) return false;
        if (MonotonicNow() - m_spanStart < kRateSpan) return true;
        // With a span of 60 seconds and 1024 bytes a second, fewer than 61,440 new bytes since the
        // mark fail.
        if (m_received - m_spanMark < kSlowestRate * (kRateSpan / std::chrono::seconds(1)))
            return false;
        // The mark moves only when a span has passed, so a fast start does not make up for a later
        // crawl.
        StartRateSpan();
        return true;
    }

    void StartRateSpan() {
        m_spanStart = MonotonicNow();
        m_spanMark = m_received;
    }

    void OnSignOfLife() { m_nextSign = Deadline(kInactivityLimit); }

    void Read() {
        const QVariant status = m_reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // Signals can still arrive between End and the deletion of the reply, and without a status
        // there are no headers to pass on yet.
        if (!m_receiver || !status.isValid()) return;
        // The exchange lets TakeHeaders run once, on the first call that finds a status, and
        // before any data is handed over.
        if (!std::exchange(m_hasHeaders, true) && !TakeHeaders(status.toInt()))
            return End(NetError::kCancelled);
        const QByteArray data = m_reply.readAll();
        m_received += data.size();
        if (!data.isEmpty() && !m_receiver->OnData(data)) return End(NetError::kCancelled);
        if (!KeepsPace()) return End(NetError::kTooSlow);
        // Counted from when the receiver has taken the bytes: its own slow work is no silence.
        OnSignOfLife();
    }

    bool TakeHeaders(int status) {
        const QVariant length = m_reply.header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid()) {
            m_length = length.toLongLong();
            const int64_t bytes = std::max<int64_t>(*m_length, 0);
            // A body of 4,096,000 bytes gets 1,000 seconds at 4096 bytes a second plus the grace
            // of 300, so 1,300 seconds from its headers. Without an announced length only the span
            // check applies to the body.
            m_bodyTotal = Deadline(kTransferGrace + Milliseconds(bytes * 1000 / kLeastAverageRate));
        }
        StartRateSpan();
        return m_receiver->OnHeaders(
            {.status = status,
             .contentLength = m_length,
             .contentType = m_reply.rawHeader("Content-Type").toStdString()});
    }

    void OnFinished() {
        // Takes what is still buffered, and the headers of a response without a body. If this
        // already ends the transfer, the calls of End below do nothing.
        Read();
        const QNetworkReply::NetworkError error = m_reply.error();
        if (m_cause.isEmpty() && error != QNetworkReply::NoError) m_cause = m_reply.errorString();
        if (!m_hasHeaders) return End(Translate(error));
        // From ContentAccessDenied on, Qt's errors only restate the status.
        const bool broken =
            error != QNetworkReply::NoError &&
            (error < QNetworkReply::ContentAccessDenied || error == QNetworkReply::ProtocolFailure);
        // An announced length decides by count, so a connection that breaks after the last byte
        // does no harm. Without one, Qt's error decides. A 404 counts as complete here; its status
        // went to OnHeaders.
        const bool complete = m_length ? m_received >= *m_length : !broken;
        End(complete ? NetError::kNone : NetError::kClosedEarly);
    }

    void End(NetError error) {
        // Moved out before anything else, so that a call of End from within the steps below
        // returns at once. The local copy keeps the receiver alive through OnEnd.
        const std::shared_ptr<HttpReceiver> receiver = std::move(m_receiver);
        if (!receiver) return;
        m_watch.Stop();
        // Deferred because End can run inside a signal of this very reply, which also owns this
        // Transfer.
        m_reply.deleteLater();
        receiver->OnEnd(error, error == NetError::kNone ? QString() : m_cause);
    }

    QNetworkReply& m_reply;
    std::shared_ptr<HttpReceiver> m_receiver;  ///< Null once it has been told of the end.
    // When the peer must next show itself: first the connect limit, then kInactivityLimit after
    // the last sign of life.
    Deadline m_nextSign;
    Deadline m_total;
    // Stays at Never unless the headers announce a length.
    Deadline m_bodyTotal = Deadline::Never();
    Milliseconds m_spanStart{};
    int64_t m_spanMark = 0;  ///< What had come when the span began.
    CClockTimer m_watch;
    bool m_hasHeaders = false;
    std::optional<int64_t> m_length;
    int64_t m_received = 0;
    QString m_cause;
};

/// Takes a body of up to `maxSize` bytes that comes with status 200.
class BoundedReceiver final : public HttpReceiver {
public:
    using Consume = std::function<bool(const QByteArray&)>;
    using Done = std::function<void(bool complete, const std::string& contentType)>;

    BoundedReceiver(int64_t maxSize, Consume consume, Done done)
        : m_room(maxSize), m_consume(std::move(consume)), m_done(std::move(done)) {}

    bool OnHeaders(const HttpResponseHead& head) override {
        m_contentType = head.contentType;
        // Any other status ends the transfer as cancelled, so the body of an error page never
        // reaches m_consume.
        return head.status == kHttpOk;
    }
    bool OnData(const QByteArray& data) override {
        // With room for 10 bytes, two blocks of 6 leave 4 and then -2; the second block is refused
        // without being consumed.
        m_room -= data.size();
        return m_room >= 0 && m_consume(data);
    }
    void OnEnd(NetError error, const QString&) override {
        m_done(error == NetError::kNone, m_contentType);
    }

private:
    int64_t m_room;
    Consume m_consume;
    Done m_done;
    std::string m_contentType;
};

}  // namespace

/// The session's way to the network, on its thread. Qt keeps a connection for reuse for a while
/// after its last reply, with the certificates that were trusted when it was opened; so a change of
/// the trusted certificates takes an access manager of its own, and the old one goes once its last
/// reply has.
class CHttpSession::Access final : public QObject {
public:
    QNetworkReply* Send(const HttpRequest& wanted) {
        const QList<QSslCertificate> trusted = ReadTrustedCertificates();
        // The certificates are compared by content, so an unchanged file keeps the manager and the
        // connections it holds open.
        if (!m_manager || trusted != m_trusted) {
            if (m_manager) Retire(*m_manager);
            m_manager = new QNetworkAccessManager(this);
            m_trusted = trusted;
        }
        const QNetworkRequest request = MakeRequest(wanted, trusted);
        return wanted.form ? m_manager->post(request, *wanted.form) : m_manager->get(request);
    }

private:
    static void Retire(QNetworkAccessManager& manager) {
        const auto replies = [&manager] {
            return manager.findChildren<QNetworkReply*>(Qt::FindDirectChildrenOnly);
        };
        // Queued, because a reply that is being destroyed is still among the children.
        const auto dropWhenIdle = [&manager, replies] {
            if (replies().isEmpty()) manager.deleteLater();
        };
        // The running replies are children of the old manager and would die with it, so each one's
        // destruction prompts another look at whether any remain.
        for (QNetworkReply* reply : replies())
            connect(reply, &QObject::destroyed, &manager, dropWhenIdle, Qt::QueuedConnection);
        // A manager that is idle already has no reply left to prompt its removal.
        dropWhenIdle();
    }

    QNetworkAccessManager* m_manager = nullptr;  ///< A child, as are those of earlier trust.
    QList<QSslCertificate> m_trusted;
};

// Created without a parent, since Qt does not move an object that has one to another thread.
CHttpSession::CHttpSession() : m_access(new Access) {
    m_access->moveToThread(&m_thread);
    // Qt carries out deferred deletions as the thread finishes. Access takes its managers, replies
    // and transfers with it, and a Transfer destroyed this way does not call OnEnd.
    QObject::connect(&m_thread, &QThread::finished, m_access, &QObject::deleteLater);
    m_thread.start();
}

CHttpSession::~CHttpSession() {
    m_thread.quit();
    // After this no receiver is called any more, so whatever the receivers refer to may go once
    // the session has.
    m_thread.wait();
}

void CHttpSession::Start(HttpRequest request, std::shared_ptr<HttpReceiver> receiver) {
    QMetaObject::invokeMethod(
        m_access,
        [access = m_access, request = std::move(request), receiver = std::move(receiver)] {
            // Not leaked: the Transfer makes itself a child of the reply and is deleted along with
            // it.
            new Transfer(access->Send(request), request, receiver);
        },
        Qt::QueuedConnection);
}

// The receiver serves only as an address to compare. Calls are queued in order, so a Cancel that
// follows Start on the same thread finds the transfer already made.
void CHttpSession::Cancel(const HttpReceiver& receiver) {
    QMetaObject::invokeMethod(
        m_access,
        [access = m_access, wanted = &receiver] {
            // The search goes through all levels, so it also reaches replies of managers that have
            // been retired but still have work.
            for (QNetworkReply* reply : access->findChildren<QNetworkReply*>()) {
                for (QObject* child : reply->children()) {
                    if (auto* transfer = dynamic_cast<Transfer*>(child))
                        transfer->CancelFor(*wanted);
                }
            }
        },
        Qt::QueuedConnection);
}

std::shared_ptr<HttpReceiver> MakeTextReceiver(std::function<void(const QString&)> done) {
    constexpr int64_t kMaxTextSize = int64_t{256} * 1024;
    // Shared by the two functions below, of which one fills it and the other reads it at the end.
    const auto text = std::make_shared<QByteArray>();
    return std::make_shared<BoundedReceiver>(
        kMaxTextSize,
        [text](const QByteArray& data) {
            text->append(data);
            return true;
        },
        [text, done = std::move(done)](bool complete, const std::string& contentType) {
            done(complete
                     ? QString::fromStdString(WebTextToUtf8(AsText(BytesOf(*text)), contentType))
                     : QString());
        });
}

std::optional<bool> FetchFileUnlessCancelled(const QString& address, const Path& target,
                                             Milliseconds totalLimit) {
    if (!IsWebAddress(address)) return false;
    // The data goes here first, and the target is replaced only by Commit, the last step of a
    // successful fetch.
    SafeFile file(target);
    if (!file.Ok()) return false;

    std::promise<bool> result;
    std::future<bool> ended = result.get_future();
    {
        // Ends the transfer, if the user cancels, before what it writes to goes.
        CHttpSession session;
        // At most 2,147,483,647 bytes are taken. A failed write returns false, which ends the
        // transfer and makes the result false.
        session.Start(
            {.url = address, .totalLimit = totalLimit},
            std::make_shared<BoundedReceiver>(
                INT32_MAX, [&file](const QByteArray& data) { return file.Write(BytesOf(data)); },
                [&result](bool complete, const std::string&) { result.set_value(complete); }));
        while (ended.wait_for(Deadline(kInputLookInterval).NextSlice()) ==
               std::future_status::timeout) {
            // Returning destroys the session first, which waits for its thread, and only then the
            // promise and the file that the receiver refers to.
            if (CheckForUserInput()) return std::nullopt;
        }
    }
    // An empty body counts as a failure and leaves the target alone.
    return ended.get() && file.Size() > 0 && file.Commit();
}

bool IsWebAddress(const QString& address) {
    // QUrl puts the scheme in lower case, so capitals in the address do not matter.
    const QUrl url(address);
    return (url.scheme() == "http" || url.scheme() == "https") && !url.host().isEmpty();
}

}  // namespace kest
