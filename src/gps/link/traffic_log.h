#pragma once

#include <string>
#include <string_view>

#include "platform/base/types.h"

namespace kest {

inline constexpr char kGpsLogFile[] = "ZEVUDOR.aro";

/// The log's place, in the user's state folder.
Path GpsLogPath();

/// The switch for all links, off at the start.
void SetGpsLogEnabled(bool enabled);
bool IsGpsLogEnabled();

/// What one link said and heard, for finding out why a connection fails. Entries are taken only
/// while the switch is on, and reach the file with FlushLog.
class CTrafficLog {
public:
    void LogLine(std::string_view text);
    void LogValue(std::string_view name, std::string_view value);
    void LogInt(std::string_view name, int value);
    /// The heading, if any, and the receiver and connection of the preferences.
    void LogSettings(std::string_view heading);

    /// A row of characters and a row of their codes.
    void LogSent(ByteSpan bytes, std::string_view note = {});
    void LogReceived(ByteSpan bytes, std::string_view note = {});
    /// A USB packet, with its data as hexadecimal digits and as text.
    void LogPacket(int type, int id, ByteSpan data, bool received);

    /// Appends the entries to the file. If that cannot be written they are dropped.
    void FlushLog();

private:
    void LogTraffic(ByteSpan bytes, std::string_view note, bool received);

    std::string m_text;
};

}  // namespace kest
