#pragma once

// Every time limit and pause of Wirelink, on the replaceable clock.

#include "platform/base/clock.h"

namespace kest::wirelink {

inline constexpr Milliseconds kServiceStartPause{1000};
inline constexpr Milliseconds kServiceReplyLimit{3000};

inline constexpr Milliseconds kConnectLimit{20000};
/// How long a socket or USB port may refuse to take bytes.
inline constexpr Milliseconds kWriteLimit{40000};
/// A chunk that has waited longer for a serial port is dropped by the next write.
inline constexpr std::chrono::seconds kSerialChunkLifetime{10};

inline constexpr Milliseconds kUsbPauseBeforeOpen{400};
inline constexpr Milliseconds kUsbPauseAfterOpen{100};
inline constexpr Milliseconds kUsbPauseAfterFailure{1000};
inline constexpr Milliseconds kBannerSilenceLimit{500};
/// For a device that keeps talking but never sends the banner.
inline constexpr Milliseconds kBannerLimit{5000};

inline constexpr Milliseconds kControlByteLimit{40000};
/// How often a handheld that has not begun its reply is reminded.
inline constexpr Milliseconds kReplyReminderInterval{20000};
inline constexpr Milliseconds kPacketSilenceLimit{500};

}  // namespace kest::wirelink
