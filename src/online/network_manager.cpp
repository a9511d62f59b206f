/*
 * Turns each command into a form and sends it over a connection that sits in one of a fixed set of
 * slots. Start() takes a free slot and then either waits for the end or lets the request run, in
 * which case the connection's reports are posted through m_mailbox before they touch a slot or a
 * listener. The reply belongs to the slot's connection, so a slot stays taken until the holder of
 * the ReplyPtr lets go of it and ReleaseReply() empties the slot.
 */
#include "online/network_manager.h"

#include <future>
#include <utility>

#include "geo/geo_rect.h"
#include "online/account.h"
#include "online/package/update_package.h"
#include "online/service_connection.h"
#include "online/service_settings.h"
#include "platform/base/paths.h"
#include "platform/base/settings.h"
#include "platform/services/clock_timer.h"
#include "platform/services/input_check.h"
#include "platform/services/qt_text.h"

namespace kest {
namespace {

using Kind = NetRequestKind;

/// How soon to try again when a reply meets other work.
constexpr Milliseconds kRetryDelay{100};

CServiceForm SessionForm(Kind kind, const QString& session) {
    return CServiceForm(kind).Add("session", session);
}

// The area goes out as its four edges. Without a date the field is left out altogether, not sent
// empty.
CServiceForm SearchForm(Kind kind, const QString& session, const CGeoRect& area,
                        const QString& updatedSince) {
    CServiceForm form = SessionForm(kind, session);
    form.Add("left", area.GetWest()).Add("top", area.GetNorth());
    form.Add("right", area.GetEast()).Add("bottom", area.GetSouth());
    if (!updatedSince.isEmpty()) form.Add("updatedsince", updatedSince);
    return form;
}

CServiceForm VersionForm(Kind kind, int major, int minor, int build) {
    return CServiceForm(kind).Add("major", major).Add("minor", minor).Add("build", build);
}

void AddContact(CServiceForm& form, const AccountProfile& profile) {
    form.Add("firstname", profile.FirstName).Add("lastname", profile.LastName);
    form.Add("companyname", profile.CompanyName).Add("emailaddress", profile.EmailAddress);
}

// Separate from AddContact() because the callers add other fields between the two: the user name
// in RegisterNewUser(), the url and aboutme in EditUser().
void AddHint(CServiceForm& form, const AccountProfile& profile) {
    form.Add("hintquestionid", profile.HintQuestionID).Add("hintanswer", profile.HintAnswer);
}

}  // namespace

// Runs when a ReplyPtr gives up its reply. It calls into the manager, so a reply must not outlive
// it.
void ReplyReleaser::operator()(CServiceReply* reply) const { manager->ReleaseReply(reply); }

// Clears the pointers that slots still hold, so that a report delivered later finds no listener.
// The manager may already be gone, hence the test.
CNetListener::~CNetListener() {
    if (CNetworkManager* manager = CNetworkManager::Newest()) manager->ForgetListener(this);
}

CNetworkManager::CNetworkManager() = default;

CNetworkManager::~CNetworkManager() {
    // The session ends before the flush, so that what is logged up to then still reaches the file.
    // Reports already posted are dropped when m_mailbox is destroyed.
    m_session.reset();
    FlushLog();
}

ReplyPtr CNetworkManager::Logon(const QString& userName, const QString& password,
                                CNetListener* listener) {
    return Start(CServiceForm(Kind::Logon).Add("username", userName).Add("password", password),
                 listener);
}

ReplyPtr CNetworkManager::Logout(const QString& session, CNetListener* listener) {
    return Start(SessionForm(Kind::Logout, session), listener);
}

ReplyPtr CNetworkManager::RegisterNewUser(const AccountProfile& profile, CNetListener* listener) {
    CServiceForm form(Kind::RegisterNewUser);
    AddContact(form, profile);
    form.Add("username", profile.Username);
    AddHint(form, profile);
    return Start(form, listener);
}

ReplyPtr CNetworkManager::RegisterExistingUser(const QString& session, CNetListener* listener) {
    return Start(SessionForm(Kind::RegisterExistingUser, session), listener);
}

ReplyPtr CNetworkManager::EditUser(const QString& session, const AccountProfile& profile,
                                   CNetListener* listener) {
    CServiceForm form = SessionForm(Kind::EditUser, session).Add("username", profile.Username);
    AddContact(form, profile);
    form.Add("url", profile.URL).Add("aboutme", profile.AboutMe);
    AddHint(form, profile);
    return Start(form, listener);
}

ReplyPtr CNetworkManager::ChangePassword(const QString& session, const QString& newPassword,
                                         CNetListener* listener) {
    return Start(SessionForm(Kind::ChangePassword, session).Add("password", newPassword), listener);
}

ReplyPtr CNetworkManager::GetHintQuestion(const QString& userName, CNetListener* listener) {
    return Start(CServiceForm(Kind::GetHintQuestion).Add("username", userName), listener);
}

ReplyPtr CNetworkManager::ResetPassword(const QString& userName, const QString& hintAnswer,
                                        CNetListener* listener) {
    return Start(
        CServiceForm(Kind::ResetPassword).Add("username", userName).Add("hintanswer", hintAnswer),
        listener);
}

ReplyPtr CNetworkManager::SearchKSQ(const QString& session, const CGeoRect& area,
                                    const QString& updatedSince, CNetListener* listener) {
    return Start(SearchForm(Kind::SearchKSQ, session, area, updatedSince), listener);
}

ReplyPtr CNetworkManager::SearchKSL(const QString& session, const CGeoRect& area,
                                    const QString& updatedSince, CNetListener* listener) {
    return Start(SearchForm(Kind::SearchKSL, session, area, updatedSince), listener);
}

// The size is not part of the form; it goes to the connection together with the file name.
ReplyPtr CNetworkManager::GetMap(const QString& session, const QString& fileName,
                                 CNetListener* listener, int64_t fileSize) {
    return Start(SessionForm(Kind::GetMap, session).Add("filename", fileName).Add("streets", 1),
                 listener, fileName, fileSize);
}

ReplyPtr CNetworkManager::CheckAppVersion(int major, int minor, int build, CNetListener* listener) {
    return Start(VersionForm(Kind::CheckAppVersion, major, minor, build), listener);
}

ReplyPtr CNetworkManager::GetAppUpdate(int major, int minor, int build, CNetListener* listener,
                                       int64_t packageSize) {
    return Start(VersionForm(Kind::GetAppUpdate, major, minor, build), listener,
                 QString::fromStdString(UpdatePackageName()), packageSize);
}

void CNetworkManager::Cancel(const CNetListener* listener) {
    // Null would match the slots of requests that are being waited for, and of those whose
    // listener is gone.
    if (!listener) return;
    for (CNetOperation& operation : m_slots) {
        if (!operation.running || operation.listener != listener) continue;
        // The listener is cleared first, so nothing that the cancelling reports can reach it. The
        // slot is not free yet: OnRequestDone() takes the reply later, finds nobody to give it to
        // and drops it, which empties the slot.
        operation.listener = nullptr;
        operation.connection->Cancel();
    }
}

// A slot whose reply has been handed over but not released is still taken, yet does not count
// here.
bool CNetworkManager::IsBusy() const {
    return std::ranges::any_of(m_slots, &CNetOperation::running);
}

void CNetworkManager::FlushLog() {
    CreateFolders(GetMyMapsPath());
    m_log.Flush();
}

// Returns the reply after waiting, or null when a listener gets it. Both refusals come before a
// slot is filled, so they leave nothing to undo.
ReplyPtr CNetworkManager::Start(const CServiceForm& form, CNetListener* listener,
                                const QString& fileName, int64_t fileSize) {
    const QUrl url = GetServiceUrl();
    if (!url.isValid()) {
        Log(QString("Error occurred during InternetAttemptConnect: %1")
                .arg(static_cast<int>(NetError::kUnknownHost)));
        // A connection that was never tried cannot be blamed: the setting is what is missing.
        // The update notice shows 80 characters.
        return Refuse(form.GetKind(), NoServerNotice(kServiceHostSetting), listener);
    }
    // A slot is free when it has no connection, whatever `running` says. With ten replies still
    // held by their receivers, an eleventh request is refused although IsBusy() is false.
    const auto slot = std::ranges::find_if(m_slots, [](const auto& op) { return !op.connection; });
    if (slot == m_slots.end()) {
        return Refuse(form.GetKind(),
                      "There are too many network operations currently in progress. Please wait "
                      "for one or more of the current operations to finish.",
                      listener);
    }

    // Made for the first request that gets this far and shared by the later ones.
    if (!m_session) m_session = std::make_unique<CHttpSession>();
    *slot = {.connection =
                 std::make_shared<CServiceConnection>(*m_session, m_log, form, fileName, fileSize),
             .listener = listener,
             .running = true};
    // Slots are numbered from 1: the first element is 1, the tenth is 10, and Slot() takes the 1
    // off again.
    const int index = static_cast<int>(slot - m_slots.begin()) + 1;
    if (!listener) return SendAndWait(index, url);
    SendInBackground(index, url);
    return nullptr;
}

// This reply lies in no slot, so ReleaseReply() finds no match for it and deletes it.
ReplyPtr CNetworkManager::Refuse(Kind kind, const QString& reason, CNetListener* listener) {
    ReplyPtr reply(new CServiceReply(kind), {this});
    reply->errorText = reason;
    if (!listener) return reply;
    listener->OnRequestDone(kNoSlot, std::move(reply));
    return nullptr;
}

ReplyPtr CNetworkManager::SendAndWait(int index, const QUrl& url) {
    // Shared with the callback, so that the promise still exists while set_value() finishes, even
    // if this function has already seen the result and returned.
    const auto ended = std::make_shared<std::promise<void>>();
    const std::future<void> done = ended->get_future();
    CServiceConnection& connection = *Slot(index).connection;
    connection.SendRequest(
        url, {.progress = [](uint32_t, uint32_t) {}, .done = [ended] { ended->set_value(); }});
    bool cancelled = false;
    while (done.wait_for(Deadline(kInputLookInterval).NextSlice()) == std::future_status::timeout) {
        // Input is looked at in every round, but Cancel() is called once. Cancelling does not
        // leave the loop; only the done report does, so the reply is not taken before the request
        // has ended.
        if (CheckForUserInput() && !std::exchange(cancelled, true)) connection.Cancel();
    }
    ReplyPtr reply = TakeReply(index);
    // Set once input was seen, even if the request came to its end in the same moment.
    reply->cancelled = cancelled;
    return reply;
}

// Both callbacks only post to m_mailbox. They carry the index and not the listener, which is
// looked up on delivery, so one that was cancelled or destroyed in between is not called.
void CNetworkManager::SendInBackground(int index, const QUrl& url) {
    const auto progress = [this, index](uint32_t done, uint32_t total) {
        QMetaObject::invokeMethod(&m_mailbox, [this, index, done, total] {
            if (CNetListener* listener = Slot(index).listener)
                listener->OnProgress(index, done, total);
        });
    };
    const auto done = [this, index] {
        QMetaObject::invokeMethod(&m_mailbox, [this, index] { OnRequestDone(index); });
    };
    Slot(index).connection->SendRequest(url, {progress, done});
}

void CNetworkManager::OnRequestDone(int index) {
    // The slot keeps running while the reply waits, so IsBusy() stays true. If the other work ends
    // after 250 ms, the third retry, at about 300 ms, delivers the reply.
    if (IsBackgroundWorkHeld())
        return CClockTimer::SingleShot(kRetryDelay, &m_mailbox,
                                       [this, index] { OnRequestDone(index); });
    // Taken even when nobody listens: the ReplyPtr then goes out of scope here and frees the slot.
    ReplyPtr reply = TakeReply(index);
    if (CNetListener* listener = Slot(index).listener)
        listener->OnRequestDone(index, std::move(reply));
}

// The pointer leads into the connection, which the slot keeps alive; its deleter empties the slot
// and does not delete the reply itself.
ReplyPtr CNetworkManager::TakeReply(int index) {
    Slot(index).running = false;
    return {&Slot(index).connection->GetReply(), {this}};
}

// Finds the slot by the reply's address. Emptying it lets go of the connection, and with it the
// reply, so the pointer must not be used afterwards.
void CNetworkManager::ReleaseReply(CServiceReply* reply) {
    for (CNetOperation& operation : m_slots) {
        if (!operation.connection || &operation.connection->GetReply() != reply) continue;
        operation = {};
        return;
    }
    delete reply;  // A refusal, which never had a slot.
}

// Unlike Cancel(), this lets the request run to its end; OnRequestDone() then drops the reply.
void CNetworkManager::ForgetListener(const CNetListener* listener) {
    for (CNetOperation& operation : m_slots) {
        if (operation.listener == listener) operation.listener = nullptr;
    }
}

}  // namespace kest
