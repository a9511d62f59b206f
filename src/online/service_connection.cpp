/*
 * Carries one form to the service and turns whatever comes back into m_reply. The session calls
 * OnHeaders, then OnData for the pieces, then OnEnd, which passes the collected m_body to
 * ParseBody. That reads it as an XML answer or saves it as a map or package, and a saved file is
 * reported in the same XML shape. A failure at any stage is kept as text in m_reply.errorText,
 * which later stages test through Failed(). Each path ends in Finish, either from OnEnd or after
 * the fetch of the web server's notice.
 */
#include "online/service_connection.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <system_error>
#include <utility>

#include "core/text_constants.h"
#include "core/x_exception.h"
#include "geo/geo_rect.h"
#include "geo/units.h"
#include "mapdata/download_folder.h"
#include "mapdata/quad_reader.h"
#include "online/failure_text.h"
#include "online/network_log.h"
#include "online/package/update_package.h"
#include "online/service_settings.h"
#include "online/service_text.h"
#include "online/web_text.h"
#include "online/xml_file.h"
#include "platform/base/ascii.h"
#include "platform/base/byte_reader.h"
#include "platform/base/last_error.h"
#include "platform/base/number_text.h"
#include "platform/base/paths.h"
#include "platform/base/safe_file.h"
#include "platform/base/scope_guard.h"
#include "platform/services/qt_text.h"

namespace kest {
namespace {

namespace fs = std::filesystem;

/// The middle of the area that a map file's header names; nothing if the header is cut short or
/// names no place on earth.
std::optional<CGeoPoint> ReadPosition(const QString& fileName, ByteSpan content) {
    // A "ksq" file holds its four edges as doubles from byte 4, a "ksl" file as 32-bit integers
    // from byte 16.
    constexpr size_t kQuadBoundsOffset = 4;
    constexpr size_t kStreetBoundsOffset = 16;
    ByteReader reader(content);
    CGeoRect bounds;
    bool onEarth = true;
    if (fileName.endsWith("ksq", Qt::CaseInsensitive)) {
        reader.Seek(kQuadBoundsOffset);
        const std::array edges{reader.ReadDouble(), reader.ReadDouble(), reader.ReadDouble(),
                               reader.ReadDouble()};
        onEarth = CGeoRect::AreDegreesOnEarth(edges[0], edges[1], edges[2], edges[3]);
        if (onEarth) bounds.SetDegrees(edges[0], edges[1], edges[2], edges[3]);
    } else if (fileName.endsWith("ksl", Qt::CaseInsensitive)) {
        reader.Seek(kStreetBoundsOffset);
        const std::array edges{reader.ReadI32(), reader.ReadI32(), reader.ReadI32(),
                               reader.ReadI32()};
        // The integer edges become degrees only for the check, where the second and fourth also
        // change sign; SetRect takes them in their stored form.
        const auto degrees = [](int32_t units) {
            return static_cast<double>(units) / kUnitsPerDegree;
        };
        onEarth = CGeoRect::AreDegreesOnEarth(degrees(edges[0]), -degrees(edges[1]),
                                              degrees(edges[2]), -degrees(edges[3]));
        bounds.SetRect(edges[0], edges[1], edges[2], edges[3]);
    }
    // The reads above go on past the end of a short header, so what they gave counts only if the
    // reader is still Ok here.
    return reader.Ok() && onEarth ? std::optional(bounds.CenterPoint()) : std::nullopt;
}

// SaveBody runs this on the temporary file, so the check covers what reached the disk and not just
// the bytes in memory.
bool IsWholeQuad(const Path& written) {
    CQuadReader quad;
    return quad.Open(FromPath(written)) && quad.CheckLayout();
}

constexpr int kFirstRedirection = 300;
constexpr int kLastRedirection = 399;

QString CannotCreate(const QString& name) { return "ParseBody: Couldn't create " + name; }

// GetMap gives "GetMapResult". IsBodyAFile looks for this tag to tell an answer from a file, and
// ReportSavedFile writes it, so both must use the same form.
std::string ResultTag(NetRequestKind kind) { return GetCommandName(kind) + "Result"; }

}  // namespace

// The reply takes its kind from m_form, since `form` has been moved from by then. This relies on
// m_form being declared before m_reply.
CServiceConnection::CServiceConnection(CHttpSession& session, CNetworkLog& log, CServiceForm form,
                                       QString fileName, int64_t fileSize)
    : m_session(session),
      m_log(log),
      m_form(std::move(form)),
      m_fileName(std::move(fileName)),
      m_fileSize(fileSize),
      m_myMapsFolder(GetMyMapsPath()),
      m_noticeAddress(GetWebAddress(endpoint::kServerErrorNoticePath)),
      m_reply(m_form.GetKind()) {}

// The connection must already be held by a shared_ptr, or shared_from_this throws.
void CServiceConnection::SendRequest(const QUrl& url, Reports reports) {
    // The reports and the host are set before Start, because the callbacks use them on the
    // session's thread.
    m_reports = std::move(reports);
    m_host = url.host();
    // A file may take as long as it needs once connected, while other requests have a limit on
    // their whole duration.
    m_session.Start(
        {.url = url,
         .form = QByteArray::fromStdString(m_form.GetText()),
         .connectLimit = kServiceConnectLimit,
         .totalLimit = AsksForFile() ? std::nullopt : std::optional(kShortTransferLimit)},
        shared_from_this());
}

// Each refusal calls Fail before it returns false, so OnEnd finds the reason already recorded.
bool CServiceConnection::OnHeaders(const HttpResponseHead& head) {
    m_status = head.status;
    m_contentType = head.contentType;
    // The service follows no redirection, since its form must not go elsewhere. A redirection
    // mostly comes without a body, so it is named before its length is looked at.
    if (m_status >= kFirstRedirection && m_status <= kLastRedirection) {
        Fail(QString("The map server %1 sent the request on to another address, which KEST! "
                     "does not follow.")
                 .arg(m_host),
             QString("ParseBody: HTTP status %1").arg(m_status));
        return false;
    }
    if (!AllocateBuffer(head.contentLength)) {
        Fail(TooLarge(), "ReadBody: could not allocate buffer.");
        return false;
    }
    // With a known length, the empty piece reports progress as 0 of the total before any bytes
    // arrive; without one it changes nothing.
    return OnData({});
}

bool CServiceConnection::AllocateBuffer(std::optional<int64_t> contentLength) {
    // Without a length the body ends where the server closes the connection (HTTP/1.1 allows
    // that), and OnData holds it to the same bound.
    if (!contentLength) {
        m_log.Log("AllocateBuffer: Error getting content length.");
        return true;
    }
    // A length of 0 is refused too, and exactly 26,214,400 bytes is still accepted. This bound
    // also lets OnData narrow both counts to 32 bits without loss.
    if (*contentLength <= 0 || *contentLength > kMaxBodySize) {
        m_log.Log("AllocateBuffer: Content length too large.");
        return false;
    }
    m_contentLength = static_cast<size_t>(*contentLength);
    m_body.reserve(*m_contentLength);
    return true;
}

bool CServiceConnection::OnData(const QByteArray& data) {
    const std::string_view bytes = AsText(BytesOf(data));
    if (!m_contentLength) {
        // The test comes before the append, so m_body never grows past the bound. No progress is
        // reported in this mode, as there is no total to name.
        if (m_body.size() + bytes.size() > kMaxBodySize) {
            Fail(TooLarge(), "AllocateBuffer: Content length too large.");
            return false;
        }
        m_body += bytes;
        return true;
    }
    // Bytes beyond the announced length are dropped: with 10 announced and 8 held, a piece of 5
    // adds 2. The body thus never exceeds the length, and the subtraction cannot wrap around.
    m_body += bytes.substr(0, *m_contentLength - m_body.size());
    m_reports.progress(static_cast<uint32_t>(m_body.size()),
                       static_cast<uint32_t>(*m_contentLength));
    return true;
}

// Leaves through exactly one call of Finish, or hands that duty to FetchServerNotice.
void CServiceConnection::OnEnd(NetError error, const QString& cause) {
    // A failure recorded while receiving is more exact than the error with which the session then
    // ends, so it stays.
    if (m_reply.Failed()) return Finish();
    if (error == NetError::kNone) {
        ParseBody();
        return Finish();
    }
    const QString words = DescribeNetFailure(error, m_host, cause);
    const QString logged =
        QString("Status callback: REQUEST_COMPLETE: error %1").arg(static_cast<int>(error));
    if (error == NetError::kCannotConnect || error == NetError::kUnknownHost) {
        // Fail comes before the fetch, so this text stands if the web server has no notice either.
        Fail(QString(kConnectionFailedText) + '\n' + words, logged);
        if (IsWebAddress(m_noticeAddress)) return FetchServerNotice();
        return Finish();
    }
    Fail(words, error == NetError::kTooSlow ? words : logged);
    Finish();
}

QString CServiceConnection::TooLarge() const {
    return QString(
               "The server %1 sent an answer without a usable length, or one larger than "
               "KEST! takes.")
        .arg(m_host);
}

// FetchServerNotice takes the same lock. A cancel therefore either comes first, and m_cancelled
// keeps the notice from being started, or comes later and finds the running fetch through
// m_notice.
void CServiceConnection::Cancel() {
    const std::scoped_lock lock(m_cancelLock);
    m_cancelled = true;
    m_session.Cancel(*this);
    if (const std::shared_ptr<HttpReceiver> notice = m_notice.lock()) m_session.Cancel(*notice);
}

/// While the service is down, the web server may have a word on why.
void CServiceConnection::FetchServerNotice() {
    const std::scoped_lock lock(m_cancelLock);
    if (m_cancelled) return Finish();
    // The notice replaces the text that OnEnd set, and an empty one leaves it. The request is done
    // only when this callback has run, so OnEnd must not call Finish as well.
    const std::shared_ptr<HttpReceiver> receiver =
        MakeTextReceiver([self = shared_from_this()](const QString& notice) {
            if (!notice.isEmpty()) self->m_reply.errorText = notice;
            self->Finish();
        });
    m_notice = receiver;
    m_session.Start({.url = m_noticeAddress, .totalLimit = kShortTransferLimit}, receiver);
}

bool CServiceConnection::AsksForFile() const {
    return m_reply.kind == NetRequestKind::GetMap || m_reply.kind == NetRequestKind::GetAppUpdate;
}

// Only a body that opens with the result tag, in any letter case, is read as an answer to a file
// request. Everything else, an HTML error page included, counts as a file and has to pass the
// checks on status, size and content.
bool CServiceConnection::IsBodyAFile() const {
    return AsksForFile() && !StartsWithNoCase(m_body, '<' + ResultTag(m_reply.kind) + '>');
}

void CServiceConnection::ParseBody() {
    if (!IsBodyAFile()) {
        // If the service explains in its answer why it sends no file, that error text stays; an
        // answer without an error is still a failure here.
        ParseAnswer();
        // Only what came as the body is a downloaded file, never a name in an answer.
        if (AsksForFile() && !m_reply.Failed()) Fail(kUnexpectedReplyText);
        return;
    }
    if (m_status != kHttpOk) {
        return Fail(QString("The server %1 gave the error status %2 in place of %3.")
                        .arg(m_host)
                        .arg(m_status)
                        .arg(m_fileName),
                    QString("ParseBody: HTTP status %1").arg(m_status));
    }
    // A length header may announce less or more than the listing or the offer promised.
    if (m_fileSize > 0 && std::ssize(m_body) != m_fileSize) {
        // Short, since the update notice shows 80 characters.
        return Fail(QString("%1 from %2 has %3 bytes, not the %4 announced.")
                        .arg(m_fileName, m_host)
                        .arg(m_body.size())
                        .arg(m_fileSize),
                    QString("ParseBody: %1 has %2 bytes instead of %3")
                        .arg(m_fileName)
                        .arg(m_body.size())
                        .arg(m_fileSize));
    }
    // Only the two kinds that ask for a file get this far, so whatever is not GetMap is
    // GetAppUpdate.
    m_reply.kind == NetRequestKind::GetMap ? SaveMap() : SavePackage();
}

void CServiceConnection::ParseAnswer() {
    // The reply holds UTF-8 from here on, as the readers of its fields expect.
    // An answer cut short by a length header that announced too little ends up here too. The
    // words come first, since the update notice shows 80 characters.
    if (!m_reply.Parse(WebTextToUtf8(m_body, m_contentType))) {
        const QString parseError = "ParseBody: parse error: " + FromUtf8(m_reply.GetErrorText());
        return Fail(DescribeNetFailure(NetError::kInvalidResponse, m_host, {}) + '\n' + parseError,
                    parseError);
    }
    // The service's own error is looked for before the HTTP status, so its words win when both are
    // there.
    if (m_reply.FindChildElement("Error")) {
        m_reply.errorNumber = LeadingInt(m_reply.GetChildAttribute("ID"));
        m_reply.errorText = FromUtf8(m_reply.GetChildText());
        // Failed() looks at the text and not at the number, so an error with the ID 7 and no words
        // becomes "Error 7".
        if (m_reply.errorText.isEmpty() && m_reply.errorNumber != 0)
            m_reply.errorText = QString("Error %1").arg(m_reply.errorNumber);
    } else if (m_status != kHttpOk) {
        // A host's error page is often well-formed too, and would read as an answer that found
        // nothing, such as a search without results.
        Fail(QString("The server %1 gave the error status %2 in place of an answer.")
                 .arg(m_host)
                 .arg(m_status),
             QString("ParseBody: HTTP status %1").arg(m_status));
    }
    // A logon that brings no session is a failure even if the answer is otherwise well-formed.
    if (m_reply.kind == NetRequestKind::Logon && !m_reply.Failed() &&
        ReadRootChild(m_reply, "Session").isEmpty())
        Fail(kUnexpectedReplyText);
    // The searches above moved the cursors, and whoever reads the reply next expects to start at
    // the beginning.
    m_reply.ResetCursors();
}

void CServiceConnection::SaveMap() {
    const std::optional<CGeoPoint> position = ReadPosition(m_fileName, AsBytes(m_body));
    // The name becomes part of a path below, so one that could lead out of the folder is refused
    // before anything is created.
    if (!position || !IsPlainFileName(m_fileName)) return Fail(CannotCreate(m_fileName));

    QString relative = MakeMyMapsFolder({}, *position, m_fileName) + m_fileName;
    const Path path = ResolvePath(m_myMapsFolder, ToPath(relative).native());
    CreateFolders(path.parent_path());
    const bool isQuad = m_fileName.endsWith("ksq", Qt::CaseInsensitive);
    if (!SaveBody(path, isQuad ? IsWholeQuad : nullptr)) return;
    // The reply names the file by token and backslashes, not by the real folder. `replace` changes
    // `relative` itself, so the path on disk has to be made before this.
    const QString stored = kMyMapsToken + relative.replace('/', '\\');
    ReportSavedFile(stored.toStdString(), stored);
}

// Unlike a map, a package is reported by its real path, without a token.
void CServiceConnection::SavePackage() {
    const Path path = DownloadedPackagePath();
    if (SaveBody(path)) ReportSavedFile(path.native(), FromPath(path));
}

bool CServiceConnection::SaveBody(const Path& path, bool (*isWhole)(const Path& written)) {
    // Maps copied from a disc are read-only, and are replaced all the same.
    std::error_code ignored;
    // Taken before write permission is added, since the guard needs the old permissions.
    const fs::file_status before = fs::status(path, ignored);
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, ignored);
    // Every early return gives an existing file its old permissions back. After a successful
    // Commit the new file stands in its place, so the guard is dismissed.
    ScopeGuard restore([&] {
        if (fs::exists(before)) fs::permissions(path, before.permissions(), ignored);
    });

    SafeFile file(path);
    if (!file.Ok()) {
        Fail(CannotCreate(FromPath(path)));
        return false;
    }
    file.WriteAt(0, AsBytes(m_body));  // at once, where a check can read it
    // The listing may give no size, and a length header says nothing of what the bytes are.
    if (isWhole && file.Ok() && !isWhole(file.TemporaryPath())) {
        Fail(QString("The server %1 sent %2 damaged or incomplete, so nothing was kept.")
                 .arg(m_host, m_fileName),
             "ParseBody: " + m_fileName + " is not a whole map quad.");
        return false;
    }
    if (!file.Commit()) {
        // Read at once, since the calls that build the message may change errno.
        const int error = errno;
        Fail(QString("%1 could not be saved.\n%2")
                 .arg(FromPath(path), FromUtf8(ErrorText(ErrorFromErrno(error)))),
             QString("ParseBody: File exception occurred when writing %1: %2, %3")
                 .arg(FromPath(path), QString::number(XFileException::ErrnoToException(error)),
                      QString::number(error)));
        return false;
    }
    restore.Dismiss();
    return true;
}

// Builds the answer that the service did not send, such as GetMapResult with a Filename in it, so
// a saved file is read from the reply like any other result.
void CServiceConnection::ReportSavedFile(const std::string& storedName, const QString& loggedName) {
    m_reply.AddElement(ResultTag(m_reply.kind));
    m_reply.AddChildElement("Filename", storedName);
    m_reply.ResetCursors();
    m_log.Log("Success: " + loggedName);
}

void CServiceConnection::Fail(const QString& text) { Fail(text, text); }

// The text must not be empty, since it is what makes Failed() true. A later call replaces an
// earlier text.
void CServiceConnection::Fail(const QString& text, const QString& logged) {
    m_reply.errorText = text;
    m_log.Log(logged);
}

void CServiceConnection::Finish() {
    // The swap gives the memory back, where clear() could keep up to 25 MB for as long as the
    // connection lives.
    std::string().swap(m_body);
    // Comes last, because the reply may be looked into, on another thread too, as soon as this is
    // called.
    m_reports.done();
}

}  // namespace kest
