#pragma once

#include <QString>

namespace kest {

/// The receiver text of a Zephra. For any other receiver it is the make.
inline constexpr char kZephraReceiverText[] = "Halvoren Zephra";

struct GpsConnection {
    static GpsConnection FromPreferences();

    bool IsZephra() const { return receiver.contains("Zephra"); }

    QString receiver;
    int port = 1;
    int baudRate = 9600;
    bool usb = false;
};

/// Tries to reach the receiver and returns a line that tells the user how that went. The
/// preferences are afterwards as they were.
QString TestGpsConnection(const GpsConnection& connection);

}  // namespace kest
