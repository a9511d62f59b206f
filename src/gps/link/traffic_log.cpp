/*
 * Collects entries as text in each log's m_text and appends them to one file on request. The entry
 * methods add nothing while the shared logEnabled is off, and LogSent and LogReceived differ only
 * in the flag they hand to LogTraffic. Nothing reaches the disk before FlushLog, so a log
 * destroyed without it loses its entries.
 */
#include "gps/link/traffic_log.h"

#include <utility>

#include <fcntl.h>

#include "platform/base/clock.h"
#include "platform/base/file_io.h"
#include "platform/base/folders.h"
#include "platform/base/number_text.h"
#include "platform/base/paths.h"
#include "platform/base/unique_fd.h"
#include "platform/services/qt_text.h"
#include "prefs/kest_prefs.h"

namespace kest {
namespace {

bool logEnabled = false;

std::string Heading(bool received) {
    const CalendarTime now = LocalCalendarFromUnix(UnixTimeNow());
    return StringPrintf("At %02d:%02d:%02d KEST %s:\n", now.hour, now.minute, now.second,
                        received ? "heard" : "said");
}

}  // namespace

Path GpsLogPath() { return UserStateFolder() / kGpsLogFile; }

void SetGpsLogEnabled(bool enabled) { logEnabled = enabled; }
bool IsGpsLogEnabled() { return logEnabled; }

void CTrafficLog::LogLine(std::string_view text) {
    if (logEnabled) m_text.append(text).push_back('\n');
}

void CTrafficLog::LogValue(std::string_view name, std::string_view value) {
    if (logEnabled) LogLine(std::string(name).append(": ").append(value));
}

void CTrafficLog::LogInt(std::string_view name, int value) {
    LogValue(name, std::to_string(value));
}

// Needs no check of the switch itself, since each line passes through LogLine. With USB chosen it
// stops before the port and baud rate, which only matter to a serial link.
void CTrafficLog::LogSettings(std::string_view heading) {
    const GpsSettingsPrefs& settings = Prefs().GPSSettings;
    if (!heading.empty()) LogLine(heading);
    LogValue("GPS Receiver", ToCp1252(settings.Receiver));
    LogInt("GPS Protocol", settings.ProtocolCode);
    if (settings.UseUSB) return LogLine("GPS USB Mode On.");
    LogInt("GPS COM Port", settings.Port);
    LogInt("GPS BaudRate", settings.BaudRate);
    LogLine("GPS Serial Mode On.");
}

void CTrafficLog::LogSent(ByteSpan bytes, std::string_view note) { LogTraffic(bytes, note, false); }

void CTrafficLog::LogReceived(ByteSpan bytes, std::string_view note) {
    LogTraffic(bytes, note, true);
}

void CTrafficLog::LogTraffic(ByteSpan bytes, std::string_view note, bool received) {
    if (!logEnabled) return;
    m_text.append(note).append(" \t").append(Heading(received));
    for (const uint8_t byte : bytes) {
        // A zero is spelt out, while other control bytes go in raw. Bytes 65 and 0 give "A" and
        // "NULL" here, then "65" and "0" in the row below, each followed by a tab.
        m_text += (byte == 0 ? "NULL" : std::string(1, static_cast<char>(byte))) + '\t';
    }
    m_text += '\n';
    for (const uint8_t byte : bytes) m_text += std::to_string(byte) + '\t';
    m_text += "\n\n";
}

void CTrafficLog::LogPacket(int type, int id, ByteSpan data, bool received) {
    if (!logEnabled) return;
    m_text += '\n' + Heading(received) + (received ? "   IN " : "  OUT ");
    m_text += StringPrintf("PACKET    type:%d id:%d size:%zu", type, id, data.size());
    m_text += "\n                data:";
    for (const uint8_t byte : data) m_text += StringPrintf("%02x ", byte);
    m_text += "\n                text:";
    for (const uint8_t byte : data) {
        // Three characters a byte, as wide as "%02x " above, so each character stands under its
        // code: 41 over A. Bytes outside printable ASCII leave a blank.
        m_text += {' ', byte >= ' ' && byte <= '~' ? static_cast<char>(byte) : ' ', ' '};
    }
    m_text += '\n';
}

// Does not look at the switch, so entries taken before it was turned off still get written.
void CTrafficLog::FlushLog() {
    // Emptying m_text first means that a later flush never repeats these entries, even when the
    // file cannot be opened.
    const std::string text = std::exchange(m_text, {});
    // Without entries the file is not even created.
    if (text.empty()) return;
    const UniqueFd file(::open(UserFile(UserStateFolder(), kGpsLogFile).c_str(),
                               O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666));
    // A log that cannot be kept must not get in the way of the transfer that it describes.
    if (file) std::ignore = WriteAll(file.Get(), AsBytes(text));
}

}  // namespace kest
