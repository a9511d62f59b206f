#include "support/handheld/simulator/handheld.h"

#include <iostream>
#include <sstream>

#include "devlink/wirelink/sbin_message.h"
#include "platform/base/number_text.h"

namespace kest::test::handheld {

namespace {

using wirelink::FrameFields;
using wirelink::FrameResult;
using wirelink::hlvCSBINMessage;

constexpr uint8_t kComplete = 0;
constexpr uint8_t kDidNotFit = 1;

}  // namespace

Handheld::Handheld(const Path& folder, bool controlled)
    : m_sandbox(folder),
      m_port(controlled ? STDOUT_FILENO : STDIN_FILENO, controlled,
             [this](const std::string& command) { std::cout << Obey(command) << std::endl; }) {}

void Handheld::Run() {
    for (;;) {
        try {
            AnswerOneRequest();
        } catch (const PortClosed&) {
            CloseAll();
        } catch (const Unplugged&) {
            return CloseAll();
        }
    }
}

void Handheld::CloseAll() {
    m_files.CloseAll();
    m_storage.CloseAll();
}

void Handheld::AnswerOneRequest() {
    m_link.Send(Answer(m_link.Receive()));
    if (m_requestsUntilHangUp && --*m_requestsUntilHangUp <= 0) throw Unplugged();
}

Bytes Handheld::Answer(ByteSpan message) {
    if (AsText(message).starts_with("$PHLV,UNIT"))
        return ToBytes(std::string_view("$PHLV,UNIT,1\r\n"));
    // A bridge sends its frames escaped.
    Bytes unescaped;
    size_t used = 0;
    if (hlvCSBINMessage::ReadSBIN(message) != FrameResult::Ok &&
        hlvCSBINMessage::DecodeSBIN(message, used, unescaped) == FrameResult::Ok)
        message = unescaped;
    FrameFields frame;
    if (hlvCSBINMessage::ReadSBIN(message, &frame) != FrameResult::Ok)
        return ToBytes(std::string_view("\r\n"));  // The PC waits for some answer.

    const Bytes payload = Serve(frame.type, frame.payload);
    const bool fits = !m_faults.Fire("too-large") && payload.size() <= hlvCSBINMessage::kMaxPayload;
    frame.type += m_faults.Fire("wrong-type");
    frame.status = fits ? kComplete : kDidNotFit;
    frame.payload = fits ? payload : ByteSpan();
    Bytes reply;
    hlvCSBINMessage::FillSBIN(frame, reply);
    return reply;
}

/// An unknown call gets an empty reply.
Bytes Handheld::Serve(uint8_t call, ByteSpan request) {
    m_lastRequest = ToBytes(request);
    ++m_requestCount;
    ++m_callCounts[call];
    ByteReader in(request);
    ByteWriter out;
    if (!m_files.Serve(call, in, out) && !m_registry.Serve(call, in, out) &&
        !m_system.Serve(call, in, out))
        m_storage.Serve(call, request, out);
    auto replacement = m_replacedReplies.extract(call);
    m_lastReply = replacement ? std::move(replacement.mapped()) : out.Take();
    return m_lastReply;
}

std::string Handheld::Obey(const std::string& command) {
    std::string name, hex;
    uint64_t number = 0;
    std::istringstream(command) >> name >> number >> hex;
    if (name == "last-request") return ToHex(m_lastRequest);
    if (name == "last-reply") return ToHex(m_lastReply);
    if (name == "last-arrival") return m_link.LastArrival();
    if (name == "requests")
        return std::to_string(number == 0 ? m_requestCount : m_callCounts[number]);

    if (name == "free")
        m_sandbox.SetFreeSpace(number);
    else if (name == "reply")
        m_replacedReplies[static_cast<int>(number)] = FromHex(hex).value_or(Bytes());
    else if (name == "hang-up" && number == 0)
        m_port.Unplug();
    else if (name == "hang-up")
        m_requestsUntilHangUp = number;
    else if (name != "settle" && !m_faults.Arm(name, static_cast<int>(number)))
        return "?";
    return "ok";
}

}  // namespace kest::test::handheld
