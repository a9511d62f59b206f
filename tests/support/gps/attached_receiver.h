#pragma once

// Simulated receivers, plugged in for a test. Make them after the test's settings and preferences.

#include <memory>
#include <ostream>
#include <thread>

#include "platform/base/settings.h"
#include "support/gps/eagle_receiver.h"
#include "support/gps/garmin_receivers.h"
#include "support/gps/receiver_drives.h"
#include "support/gps/sentence_receivers.h"
#include "support/gps/suunto_stand_in.h"
#include "support/settable_clock.h"

namespace kest::test {

/// The process's clock while it lives. Whenever the thread that made it waits, the receiver gets
/// its turn; if that has nothing to say, the time limit passes at once. So a transfer takes no real
/// time and goes the same way on every run.
class ReceiverClock final : public Clock {
public:
    explicit ReceiverClock(SimulatedReceiver& receiver) : m_receiver(receiver) { SetClock(this); }
    ~ReceiverClock() override { SetClock(&time); }

    Milliseconds Monotonic() override { return time.Monotonic(); }
    FileTime WallTime() override { return time.WallTime(); }
    void Sleep(Milliseconds duration) override;
    Milliseconds WaitSlice(Milliseconds remaining) override;
    Milliseconds TimerSlice(Milliseconds remaining) override { return time.TimerSlice(remaining); }

    SettableClock time;

private:
    SimulatedReceiver& m_receiver;
    const std::thread::id m_owner = std::this_thread::get_id();
};

/// Sets the preferences Receiver and UseUSB.
void ChooseReceiver(const char* make, bool usb);

/// A receiver that the settings and the preferences lead to, on "COM1" if it is a serial one.
template <class Receiver>
struct Attached : Receiver {
    Attached() {
        ChooseReceiver(Receiver::kMake, Receiver::kUsb);
        WriteSetting(Receiver::SettingKey(1), this->Device().native());
    }

    ReceiverClock clock{*this};
};

/// A make of receiver in a table of cases: its name, as the names of the cases give it, and how one
/// is plugged in.
struct AttachableMake {
    const char* name;
    std::unique_ptr<SimulatedReceiver> (*attach)();
};

inline void PrintTo(const AttachableMake& make, std::ostream* out) { *out << make.name; }

template <class Receiver>
AttachableMake MakeOf(const char* name) {
    return {name, []() -> std::unique_ptr<SimulatedReceiver> {
                return std::make_unique<Attached<Receiver>>();
            }};
}

/// The same for the stand-in library, whose receiver starts afresh.
struct AttachedSuunto {
    AttachedSuunto();

    SuuntoDevice& device = SimulatedSuunto();
    ReceiverData& data = device.data;
};

}  // namespace kest::test
