#pragma once

// Every time limit and pause of the GPS links.

#include "platform/base/clock.h"

namespace kest {

/// For each byte of a Garmin packet.
inline constexpr Milliseconds kGarminByteLimit{2000};
/// For each byte of a sentence or an Eagle packet, and for all of it with the noise before it.
inline constexpr Milliseconds kReplyByteLimit{3000};
inline constexpr Milliseconds kReplyLimit{10'000};
/// How long a receiver may keep sending refusals, damaged replies or replies to something else.
inline constexpr Milliseconds kUselessRepliesLimit{30'000};

/// For a serial write, beyond the time that its bytes take at the baud rate.
inline constexpr Milliseconds kSerialWriteLimit{500};
/// After every serial write and read; older receivers lose bytes without it.
inline constexpr Milliseconds kTurnaroundPause{5};
inline constexpr Milliseconds kRetryPause{10};

/// After each of the two steps that wake a Halvoren receiver.
inline constexpr Milliseconds kWakePause{2000};
inline constexpr Milliseconds kHandshakePause{1000};

/// For one packet on one USB pipe.
inline constexpr Milliseconds kUsbReadLimit{1000};
inline constexpr Milliseconds kUsbWriteLimit{5000};

}  // namespace kest
