#include "devlink/farcall/remote_api.h"

#include <algorithm>
#include <utility>

#include "devlink/farcall/remote_call.h"
#include "platform/base/last_error.h"

namespace kest::farcall {

namespace {

using wirelink::FrameFields;
using wirelink::FrameResult;
using wirelink::hlvCMessage;
using wirelink::hlvCSBINMessage;
using wirelink::LinkState;

constexpr Milliseconds kReplyLimit{2000};
constexpr int kLeastSends = 2;

// The status byte of a reply.
constexpr uint8_t kReplyComplete = 0;
constexpr uint8_t kReplyDidNotFit = 1;

}  // namespace

hlvCRemoteAPI& hlvCRemoteAPI::operator=(const hlvCRemoteAPI& other) {
    hlvCCommAPI::operator=(other);
    CopyCallState(other);
    return *this;
}

void hlvCRemoteAPI::CopyCallState(const hlvCRemoteAPI& other) {
    m_functionId = other.m_functionId.load();
    m_retry = other.GetRetry();
    m_linkError = other.GetLinkError();
    m_result = other.RapiGetError();
    m_lastError = other.GetLastError();
    hlvCSBINMessage frame = other.GetSBinMessage();
    const std::lock_guard lock(m_replyMutex);
    m_replyFrame = std::move(frame);
}

hlvCRemoteAPI::~hlvCRemoteAPI() {
    Terminate();  // No further notice can start a reconnection.
    m_reconnection = {};
    Shutdown();
}

HResult hlvCRemoteAPI::zrRapiInitPrivate() {
    int32_t status = 0;
    OpenConnection("USBMUD", &status);
    zrSetResults(status == 0, static_cast<uint32_t>(status));
    return m_result;
}

HResult hlvCRemoteAPI::RapiUninit() {
    const bool wasConnected = zrRapiConnected();
    CloseConnection();
    Terminate();
    zrSetResults(wasConnected, wasConnected ? kErrorSuccess : kErrorNotConnected);
    return m_result;
}

bool hlvCRemoteAPI::zrSetResults(bool succeeded, uint32_t error) {
    m_lastError = error;
    zrSetResult(succeeded ? kResultOk : kResultFail);
    return succeeded;
}

bool hlvCRemoteAPI::CheckArguments(bool valid) { return valid || Refuse(kErrorInvalidParameter); }

hlvCSBINMessage hlvCRemoteAPI::GetSBinMessage() const {
    const std::lock_guard lock(m_replyMutex);
    return m_replyFrame;
}

int32_t hlvCRemoteAPI::Write(const hlvCMessage* message) {
    Set(0, LinkState::Message);  // First, since over USB the reply arrives inside the write.
    return hlvCCommAPI::Write(message);
}

bool hlvCRemoteAPI::zrExecuteRapiFunction(uint8_t call, const wirelink::hlvCBuffer& arguments,
                                          wirelink::hlvCBuffer& reply, uint32_t largestReply) {
    const std::lock_guard callLock(m_callMutex);
    if (!zrRapiConnected()) return Refuse(kErrorDeviceNotConnected);
    const FrameFields fields{.type = call, .sender = GetSenderID(), .payload = arguments.Unread()};
    if (!hlvCSBINMessage::FillSBIN(fields, m_requestFrame)) return Refuse(kErrorInvalidData);
    hlvCMessage request(wirelink::MessageStatus::Valid, wirelink::MessageFormat::Binary);
    request.Set(m_requestFrame);
    if (!SendAndWait(call, request)) return false;

    const std::lock_guard replyLock(m_replyMutex);
    const ByteSpan payload = m_replyFrame.GetData();
    if (payload.size() > largestReply) return Refuse(kErrorInvalidBlock);
    reply.Fill(payload.data(), static_cast<uint32_t>(payload.size()));
    return zrSetResults(true, kErrorSuccess);
}

bool hlvCRemoteAPI::SendAndWait(uint8_t call, const hlvCMessage& request) {
    m_functionId = call;
    m_linkError = kErrorSuccess;
    for (int sends = m_retry + kLeastSends; sends > 0; --sends) {
        if (Write(&request) != 0) return Refuse(kErrorWriteFault);
        if (!WaitForIdle(kReplyLimit)) continue;
        // Without a refused reply, what ended the wait was the loss of the link.
        return GetStatus() == 0 ||
               Refuse(m_linkError ? m_linkError.load() : kErrorDeviceNotConnected);
    }
    return Refuse(kErrorTimeout);
}

void hlvCRemoteAPI::OnReceive(const hlvCMessage* message) {
    if (!message || IsAvailable()) return;
    FrameFields frame;
    const bool isReply = WaitForEvent(LinkState::Message) && message->IsBinaryModel() &&
                         hlvCSBINMessage::ReadSBIN(message->GetData(), &frame) == FrameResult::Ok &&
                         frame.type == m_functionId && frame.sender == GetSenderID() &&
                         (frame.status == kReplyComplete || frame.status == kReplyDidNotFit);
    if (!isReply) return AddQueuedEvent(wirelink::EventKind::Receive, GetHandle(), message);

    {
        const std::lock_guard lock(m_replyMutex);
        m_replyFrame.Set(message->GetData());
    }
    if (frame.status == kReplyDidNotFit)
        m_linkError = kErrorInsufficientBuffer;
    else
        m_linkError = message->IsValid() ? kErrorSuccess : kErrorInvalidParameter;
    Set(m_linkError == kErrorSuccess ? 0 : -1, LinkState::Idle);
}

void hlvCRemoteAPI::OnDisconnect() { SetHandle(0); }

void hlvCRemoteAPI::OnReconnect() {
    const auto reopen = [this] {
        const std::lock_guard lock(m_callMutex);
        const uint32_t handle = GetHandleBis();
        CloseConnection();
        RapiInitEx(handle);
    };
    // The service's notice comes on the very thread that must read its answer to the open.
    if (IsRunning())
        m_reconnection = std::jthread(reopen);
    else
        reopen();
}

bool hlvCRemoteAPI::Call(RemoteCall call, const Request& request, uint64_t size, Reply& reply) {
    const auto largest = static_cast<uint32_t>(std::min<uint64_t>(size, kNoReplyLimit));
    if (!zrExecuteRapiFunction(static_cast<uint8_t>(call),
                               wirelink::hlvCBuffer::Over(request.Data()), reply.Buffer(), largest))
        return false;
    reply.Rewind();
    return size == kAnySize || reply.Size() == size || Refuse(kErrorInvalidBlock);
}

}  // namespace kest::farcall
