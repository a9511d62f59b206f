#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "gps/link/serial_port.h"

namespace kest {

class CTrafficLog;

/// Moves whole frames through a serial port and logs each. A read gives nothing when the receiver
/// is silent or gone, or sends no such frame in time; it checks no checksum.
class CSerialChannel {
public:
    /// What a write waits for.
    enum class Await { Nothing, Acknowledgement, ChecksumEcho };

    explicit CSerialChannel(CTrafficLog& log) : m_log(log) {}

    /// A failure is logged.
    bool Open(int portNumber, int baudRate, bool readOnly);
    /// Whether the last Open failed for want of a device of the port's name.
    bool PortIsMissing() const { return m_portMissing; }
    bool PortIsGone() const { return m_port.IsGone(); }
    void Close() { m_port.Close(); }
    void PurgeInput() { m_port.PurgeInput(); }

    /// When it waits for an answer, a receiver that refuses gets the frame five times and a silent
    /// one three times. A write that fails is not repeated.
    bool WritePacket(ByteSpan frame, Await await = Await::Nothing);
    /// `body` is the sentence without checksum and line end.
    bool WriteSentence(std::string_view body, Await await);

    /// A Garmin frame with the doubling undone.
    std::optional<Bytes> ReadPacket();
    /// The next sentence that has one of the two starts, or that is a Halvoren receiver's end or
    /// refusal. A standard sentence is taken at its checksum, the others at their line end.
    std::optional<std::string> ReadSentence(std::string_view first, std::string_view second = {});
    /// The next standard sentence with that start, up to its checksum.
    std::optional<std::string> ReadReply(std::string_view start);
    std::optional<Bytes> ReadEaglePacket();

private:
    enum class Reply { Accepted, Refused, Missing };
    /// Says, after each byte that it was given, whether the frame is now finished.
    enum class Frame { Open, Complete, CompleteAtChecksum, Invalid };
    using FrameParser = std::function<Frame(std::string& frame, char byte)>;

    class SentenceHunt;

    std::optional<std::string> ReadFrame(const FrameParser& parser, Milliseconds byteLimit,
                                         const Deadline& overall);
    Reply ReadAcknowledgement();
    Reply ReadEcho(ByteSpan sentence);

    CTrafficLog& m_log;
    bool m_portMissing = false;
    CSerialPort m_port;
};

}  // namespace kest
