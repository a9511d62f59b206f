#pragma once

// The replaceable clock (platform/base/clock.h) in Qt's terms.

#include <QDateTime>

#include "platform/base/clock.h"

namespace kest {

/// Now, in the local time zone: for dates that a person reads.
inline QDateTime LocalDateTimeNow() { return QDateTime::fromSecsSinceEpoch(UnixTimeNow()); }

}  // namespace kest
