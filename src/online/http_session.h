#pragma once

#include <QByteArray>
#include <QString>
#include <QThread>
#include <QUrl>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/clock.h"
#include "platform/base/types.h"

namespace kest {

/// Why a transfer broke off. Users quote these numbers to support, so they stay as they are.
enum class NetError {
    kNone = 0,
    kTimeout = 12002,
    kUnknownHost = 12007,
    kCancelled = 12017,
    kCannotConnect = 12029,
    kClosedEarly = 12030,
    kCertificate = 12045,
    kInvalidResponse = 12152,
    /// Ours: the peer answers, but too slowly to be waited for (see kSlowestRate).
    kTooSlow = 12902,
};

inline constexpr int kHttpOk = 200;
inline constexpr Milliseconds kServiceConnectLimit{15'000};
inline constexpr Milliseconds kWebConnectLimit{5'000};
/// For a peer that falls silent, and for the whole of a short text that someone waits for.
inline constexpr Milliseconds kInactivityLimit{30'000};
inline constexpr Milliseconds kShortTransferLimit{120'000};
/// How often a wait on the user-interface thread lets the windows repaint and looks for a press
/// that cancels it.
inline constexpr Milliseconds kInputLookInterval{50};
/// A body that brings fewer bytes a second than this over a whole span, once its headers have
/// come, is given up: a byte now and then would otherwise keep the inactivity limit away for days.
inline constexpr int64_t kSlowestRate = 1024;
inline constexpr Milliseconds kRateSpan{60'000};
/// A body of announced length must also come whole within kTransferGrace plus its length at
/// kLeastAverageRate bytes a second, which bounds a peer that keeps just above the floor.
inline constexpr Milliseconds kTransferGrace{300'000};
inline constexpr int64_t kLeastAverageRate = 4096;

struct HttpRequest {
    QUrl url;
    /// A form makes it a POST to the service, which follows no redirection.
    std::optional<QByteArray> form;
    Milliseconds connectLimit = kWebConnectLimit;
    std::optional<Milliseconds> totalLimit;
};

/// What a response says before its body.
struct HttpResponseHead {
    int status = 0;
    std::optional<int64_t> contentLength;
    /// The Content-Type header as it came, such as "text/plain; charset=utf-8"; empty if none.
    std::string contentType;
};

/// Gets one response, on the session's thread. Returning false ends it with kCancelled.
class HttpReceiver {
public:
    virtual ~HttpReceiver() = default;

    virtual bool OnHeaders(const HttpResponseHead& head) = 0;
    virtual bool OnData(const QByteArray& data) = 0;
    /// Called once. An error status is no NetError, and a body cut short is kClosedEarly. `cause`
    /// is the network library's account of a failure in words, such as why a certificate is not
    /// trusted; it may be empty.
    virtual void OnEnd(NetError error, const QString& cause) = 0;
};

/// HTTP and HTTPS on a thread of its own, so that a caller can wait without running events.
/// Certificates are checked against the system's authorities and the one in the settings.
class CHttpSession {
public:
    CHttpSession();
    /// Drops the running transfers; their receivers hear nothing more.
    ~CHttpSession();

    /// Any thread may call it.
    void Start(HttpRequest request, std::shared_ptr<HttpReceiver> receiver);
    /// Ends the transfer that `receiver` is getting with kCancelled at once, whatever its peer
    /// does, and closes its connection. Any thread may call it; the end is reported on the
    /// session's thread, unless the transfer had already ended.
    void Cancel(const HttpReceiver& receiver);

private:
    class Access;

    QThread m_thread;
    Access* m_access;  ///< Lives on the thread, and goes with it.
};

/// Collects a short text such as a notice, decoded as WebTextToUtf8 says. `done` gets nothing
/// unless it came whole, with status 200.
std::shared_ptr<HttpReceiver> MakeTextReceiver(std::function<void(const QString&)> done);

/// Waits for a plain GET of an "http" or "https" address to bring a whole file with status 200,
/// and puts it at `target`; a failure leaves the file there as it was. The network work runs on a
/// thread of its own, while the windows keep being painted and the user may press a key or a
/// mouse button to cancel (see CheckForUserInput). Nothing when the user cancelled, false when it
/// failed or took longer than `totalLimit`.
std::optional<bool> FetchFileUnlessCancelled(const QString& address, const Path& target,
                                             Milliseconds totalLimit);

bool IsWebAddress(const QString& address);

}  // namespace kest
