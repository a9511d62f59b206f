/*
 * Sends frames to a receiver on a serial port and cuts its byte stream into the frames that
 * callers wait for. Each kind of read supplies a parser, which ReadFrame feeds one byte at a time
 * until the frame is complete, invalid or out of time. Writes that expect an answer use those same
 * reads and repeat the frame when the answer is a refusal or does not come. Bytes after a finished
 * frame stay in the port for the next read, unless a purge drops them first.
 */
#include "gps/link/serial_channel.h"

#include <algorithm>
#include <array>
#include <utility>

#include "gps/garmin/garmin_packet.h"
#include "gps/link/framing.h"
#include "gps/link/time_limits.h"
#include "gps/link/traffic_log.h"
#include "platform/base/ascii.h"
#include "platform/base/last_error.h"
#include "platform/base/ports.h"

namespace kest {
namespace {

constexpr int kWriteTries = 5;
/// How many other frames may come before the answer to a write.
constexpr int kReadsPerTry = 3;

constexpr size_t kMaxSentence = 255;
constexpr size_t kMaxStandardSentence = 128;
constexpr size_t kMaxEaglePacket = 1024;

constexpr std::string_view kEcho = "$PHLVCSM";
constexpr std::string_view kOtherEcho = "$PHLVCHS";

/// Whether the last two characters follow a "*".
bool EndsInChecksum(std::string_view text) {
    return text.size() >= 3 && text[text.size() - 3] == '*';
}

/// Adds `byte` to a frame that must begin with `start`, a tag of framing.h, dropping what comes
/// before that.
void AppendFromStart(std::string& frame, char byte, std::string_view start) {
    frame += byte;
    while (!AgreesWithTag(frame, start)) frame.erase(0, 1);
}

const char* FailedCall(CSerialPort::OpenResult result) {
    switch (result) {
    case CSerialPort::OpenResult::NoSerialDevice:
        return "GetCommState";
    case CSerialPort::OpenResult::SettingsRefused:
        return "SetCommState";
    // Covers a missing device and one that cannot be had; the log text does not tell them apart,
    // but PortIsMissing does.
    default:
        return "CreateFile";
    }
}

std::optional<Bytes> AsFrameBytes(const std::optional<std::string>& frame) {
    return frame ? std::optional(ToBytes(*frame)) : std::nullopt;
}

}  // namespace

/// Picks the wanted sentences out of all that a receiver says.
class CSerialChannel::SentenceHunt {
public:
    // Without a second start the first fills its place, so the array holds four real starts. They
    // are views, so the callers' texts must outlive the hunt.
    SentenceHunt(std::string_view first, std::string_view second)
        : m_starts{first, second.empty() ? first : second, "$PHLVCMD,UN", "$PHLVCMD,EN"} {}

    Frame operator()(std::string& sentence, char byte) const {
        // Characters are dropped from the front until the rest could begin a wanted sentence, so
        // noise and other sentences fall away as they arrive. The loop relies on AgreesWithTag
        // accepting an empty text; otherwise it would not end.
        sentence += byte;
        while (!CouldBeWanted(sentence)) sentence.erase(0, 1);
        if (sentence.ends_with("\r\n")) return Frame::Complete;
        // Tested after each character: with "*4" the star is not yet third from the end, with
        // "*47" it is, and the sentence is taken without its line end.
        if (IsStandardSentence(sentence) && EndsInChecksum(sentence)) {
            return Frame::CompleteAtChecksum;
        }
        return sentence.size() < kMaxSentence ? Frame::Open : Frame::Invalid;
    }

private:
    bool CouldBeWanted(std::string_view sentence) const {
        return std::ranges::any_of(
            m_starts, [&](std::string_view start) { return AgreesWithTag(sentence, start); });
    }

    std::array<std::string_view, 4> m_starts;
};

bool CSerialChannel::Open(int portNumber, int baudRate, bool readOnly) {
    const CSerialPort::OpenResult result = m_port.Open(PortDevice(portNumber), baudRate, readOnly);
    // Set at each attempt, so a later success or another kind of failure clears it.
    m_portMissing = result == CSerialPort::OpenResult::Missing;
    if (result == CSerialPort::OpenResult::Opened) return true;
    m_log.LogSettings(std::string("OpenLink Serial Error: ") + FailedCall(result) + " failed!");
    return false;
}

bool CSerialChannel::WritePacket(ByteSpan frame, Await await) {
    if (!m_port.IsOpen()) return false;
    for (int attempt = 1; attempt <= kWriteTries; ++attempt) {
        // Drops late answers to earlier frames, which could pass for the answer to this one. A
        // write that awaits nothing leaves the input alone, as it may hold data still to be read.
        if (await != Await::Nothing) PurgeInput();
        const bool written = m_port.Write(frame);
        m_log.LogSent(frame);
        SleepFor(kTurnaroundPause);
        if (!written || await == Await::Nothing) return written;

        const Reply reply = await == Await::ChecksumEcho ? ReadEcho(frame) : ReadAcknowledgement();
        if (reply == Reply::Accepted) return true;
        // Silence uses up two tries, because each such wait runs into a time limit: a silent
        // receiver is written to on attempts 1, 3 and 5, one that refuses on 1 to 5.
        if (reply == Reply::Missing) ++attempt;
        SleepFor(kRetryPause);
    }
    return false;
}

bool CSerialChannel::WriteSentence(std::string_view body, Await await) {
    return WritePacket(AsBytes(BuildSentence(body)), await);
}

CSerialChannel::Reply CSerialChannel::ReadAcknowledgement() {
    for (int read = 0; read < kReadsPerTry; ++read) {
        const std::optional<Bytes> frame = ReadPacket();
        if (!frame) return Reply::Missing;
        // A complete frame has at least two bytes, the DLE and the one after it, so this index
        // exists.
        const GarminId id{(*frame)[1]};
        if (id == GarminId::Acknowledgement) return Reply::Accepted;
        // A refusal ends the wait at once, while other packets are read past, up to kReadsPerTry.
        if (id == GarminId::NegativeAcknowledgement) break;
    }
    return Reply::Refused;
}

CSerialChannel::Reply CSerialChannel::ReadEcho(ByteSpan sentence) {
    std::string digits;
    VerifySentence(AsText(sentence), &digits);
    for (int read = 0; read < kReadsPerTry; ++read) {
        const std::optional<std::string> echo = ReadSentence(kEcho, kOtherEcho);
        if (!echo) return Reply::Missing;
        // Both echo starts are eight characters long, so the digits begin at position 9 in either,
        // after one separator. An echo with other digits may belong to an earlier sentence, so
        // reading goes on.
        if (EqualsNoCase(std::string_view(*echo).substr(kEcho.size() + 1, digits.size()), digits))
            return Reply::Accepted;
    }
    return Reply::Refused;
}

std::optional<Bytes> CSerialChannel::ReadPacket() {
    // The flag must last from one byte to the next, so the parser carries it; each ReadPacket
    // starts with a new one.
    const auto parser = [afterDle = false](std::string& frame, char byte) mutable {
        // The leading DLE may have gone with a purge.
        if (frame.empty() && byte != kDle) {
            frame += kDle;
            afterDle = true;
        }
        // A DLE that follows an unpaired DLE is dropped and clears the flag. So DLE DLE ETX inside
        // the data becomes DLE ETX without ending the frame, whereas a single DLE before ETX ends
        // it.
        const bool escaped = std::exchange(afterDle, byte == kDle && !afterDle);
        if (!escaped || byte != kDle) frame += byte;
        if (escaped && byte == kEtx) return Frame::Complete;
        return frame.size() < kMaxGarminData + kGarminFrameOverhead ? Frame::Open : Frame::Invalid;
    };
    // Only the gap between bytes is timed, so a long packet may take as long as it needs; the size
    // limit stops a stream that has no end mark.
    return AsFrameBytes(ReadFrame(parser, kGarminByteLimit, Deadline::Never()));
}

std::optional<std::string> CSerialChannel::ReadSentence(std::string_view first,
                                                        std::string_view second) {
    return ReadFrame(SentenceHunt(first, second), kReplyByteLimit, Deadline(kReplyLimit));
}

std::optional<std::string> CSerialChannel::ReadReply(std::string_view start) {
    const auto parser = [start](std::string& sentence, char byte) {
        // A sentence that breaks off, as the first of a receiver that was just switched on may,
        // is given up at its line end or where the next one begins.
        if (byte == '$' || byte == '\r' || byte == '\n') sentence.clear();
        AppendFromStart(sentence, byte, start);
        // The line end stays unread, and the next read drops it while it looks for its start.
        if (EndsInChecksum(sentence)) return Frame::CompleteAtChecksum;
        return sentence.size() < kMaxStandardSentence ? Frame::Open : Frame::Invalid;
    };
    return ReadFrame(parser, kReplyByteLimit, Deadline(kReplyLimit));
}

std::optional<Bytes> CSerialChannel::ReadEaglePacket() {
    const auto parser = [](std::string& packet, char byte) {
        AppendFromStart(packet, byte, kEagleStart);
        if (packet.size() < kEagleHeaderSize) return Frame::Open;
        const size_t dataSize = EagleDataSizeOf(AsBytes(packet));
        // The size is known once the header is in. Data is followed by one more byte, so 10 bytes
        // of data make the header plus 11, while a packet without data is the header alone.
        const size_t total = kEagleHeaderSize + (dataSize > 0 ? dataSize + 1 : 0);
        // Gives up on the size that the header states, before waiting for data that would not fit.
        if (total > kMaxEaglePacket) return Frame::Invalid;
        return packet.size() < total ? Frame::Open : Frame::Complete;
    };
    return AsFrameBytes(ReadFrame(parser, kReplyByteLimit, Deadline(kReplyLimit)));
}

std::optional<std::string> CSerialChannel::ReadFrame(const FrameParser& parser,
                                                     Milliseconds byteLimit,
                                                     const Deadline& overall) {
    if (!m_port.IsOpen()) return std::nullopt;
    std::string frame;
    Frame state = Frame::Open;
    while (state == Frame::Open) {
        if (overall.Expired()) {
            // ReadByte was not called this time, so the error that the note below reports has to
            // be set here.
            SetLastError(CSerialPort::kErrorReadIncomplete);
            break;
        }
        // The shorter limit counts, so a slow trickle of bytes cannot outlast the overall
        // deadline.
        const auto byte = m_port.ReadByte(Deadline(std::min(byteLimit, overall.Remaining())));
        if (!byte) break;
        state = parser(frame, static_cast<char>(*byte));
    }

    std::string note;
    // The state is still Open only after a time limit or a failed read. The error code is fetched
    // before the logging, which might change it.
    if (state == Frame::Open) note = "Error Code:" + std::to_string(GetLastError());
    if (state == Frame::CompleteAtChecksum) note = "NMEA Sentence,";
    if (state == Frame::Invalid) note = "No Valid Sentence,";
    // Broken frames are logged too, with what had arrived of them, although the caller gets
    // nothing.
    m_log.LogReceived(AsBytes(frame), note);
    SleepFor(kTurnaroundPause);
    if (state == Frame::Open || state == Frame::Invalid) return std::nullopt;
    return frame;
}

}  // namespace kest
