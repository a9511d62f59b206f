/*
 * Advances simulated time and the receiver together on the thread that made the clock, and sets
 * the preferences that lead to a receiver.
 */
#include "support/gps/attached_receiver.h"

#include "prefs/kest_prefs.h"
#include "support/build_tree.h"

namespace kest::test {
namespace {

constexpr Milliseconds kChatterInterval{100};

}  // namespace

void ReceiverClock::Sleep(Milliseconds duration) {
    if (std::this_thread::get_id() == m_owner) m_receiver.Pump();
    time.Sleep(duration);
}

Milliseconds ReceiverClock::WaitSlice(Milliseconds remaining) {
    if (std::this_thread::get_id() != m_owner) return time.WaitSlice(remaining);
    // Time stands still while the receiver has something to do. Otherwise a chattering one costs
    // 100 ms and a silent one the whole remaining limit.
    if (!m_receiver.Pump()) time.Advance(m_receiver.Chatter() ? kChatterInterval : remaining);
    return Milliseconds::zero();
}

void ChooseReceiver(const char* make, bool usb) {
    GpsSettingsPrefs& settings = Prefs().GPSSettings;
    settings.Receiver = make;
    settings.UseUSB = usb;
    settings.Port = 1;
}

AttachedSuunto::AttachedSuunto() {
    device = {};
    ChooseReceiver("Suunto", false);
    WriteSetting("Suunto/LibraryFolder", TestToolsDir().native());
}

}  // namespace kest::test
