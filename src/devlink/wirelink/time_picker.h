#pragma once

#include "platform/base/clock.h"

namespace kest::wirelink {

/// A time-out in ticks of a millisecond. The wrap of the tick count does it no harm.
class hlvCTimePicker {
public:
    explicit hlvCTimePicker(uint32_t timeOut = 0xFFFFFFFF) { Begin(timeOut); }

    uint32_t Begin(uint32_t timeOut) {
        m_timeOut = timeOut;
        return m_start = Pick();
    }
    static uint32_t Pick() { return TickCount(); }
    uint32_t GetDuration() const { return Pick() - m_start; }
    bool TimeOut() const { return GetDuration() >= m_timeOut; }

private:
    uint32_t m_start = 0;
    uint32_t m_timeOut = 0;
};

}  // namespace kest::wirelink
