// Plays a GPS receiver for the program, until it is interrupted. See docs/simulators.md.

#include <csignal>
#include <functional>
#include <iostream>
#include <map>

#include "platform/base/clock.h"
#include "platform/base/folders.h"
#include "platform/base/number_text.h"
#include "platform/base/settings.h"
#include "support/gps/eagle_receiver.h"
#include "support/gps/garmin_receivers.h"
#include "support/gps/receiver_drives.h"
#include "support/gps/sentence_receivers.h"

namespace kest::test {
namespace {

constexpr char kUsage[] = R"(Usage: gps_simulator garmin|halvoren|eagle|nmea [PORT]
       gps_simulator garmin-usb|suunto
       gps_simulator roventa|garmin-drive FOLDER
)";
/// Degrees a second: a brisk walk.
constexpr double kPace = 0.00002;

// The type that a signal handler may write; Serve polls it.
volatile std::sig_atomic_t interrupted = 0;

/// Lasts until the user interrupts, and then puts the settings back as they were.
class Run {
public:
    // The handlers must be in place before any setting is changed: an interrupt then ends the loop
    // in Serve, which restores the settings, instead of killing the process.
    Run() {
        for (const int signal : {SIGINT, SIGTERM})
            std::signal(signal, [](int) { interrupted = 1; });
    }

    /// Keeps what `key` holds now, to put it back at the end.
    void Borrow(const std::string& key) { m_borrowed[key] = ReadListSetting(key); }

    void Serve(
        const std::string& choice, const std::function<void()>& step = [] {}) {
        std::cout << "In the GPS preferences choose " << choice << ". Ctrl+C ends." << std::endl;
        // The flag is looked at before each step, so a step under way is finished first.
        for (; !interrupted; SleepFor(Milliseconds(2))) step();
        for (const auto& [key, values] : m_borrowed) WriteListSetting(key, values);
    }

private:
    std::map<std::string, std::vector<std::string>> m_borrowed;
};

// Receiver must offer kMake, kUsb, SettingKey, Device, Pump and Chatter, and hold a position in
// its data.
template <class Receiver>
void Play(int port) {
    Run run;
    Receiver receiver;
    // Borrowing comes before writing; otherwise the simulator's own device would be put back at
    // the end.
    run.Borrow(Receiver::SettingKey(port));
    WriteSetting(Receiver::SettingKey(port), receiver.Device().native());

    // Has run out from the start, so the first step already moves and chatters.
    Deadline second(Milliseconds(0));
    const std::string way = Receiver::kUsb ? "USB" : "serial port " + std::to_string(port);
    // The brackets make a std::string first, as two character arrays cannot be added.
    run.Serve(Receiver::kMake + (" on " + way), [&] {
        // Runs on every step, about each 2 ms, so that requests need not wait for the
        // once-a-second part below.
        receiver.Pump();
        if (!second.Expired()) return;
        second = Deadline(Milliseconds(1000));
        // A minute of this adds 0.0012 degrees.
        receiver.data.position->latitude += kPace;
        receiver.Chatter();
    });
}

void PlayDrive(const Path& folder, bool roventa) {
    // The setting is read by another process, whose working folder may differ.
    const Path root = std::filesystem::absolute(folder);
    // A drive made earlier is used as it is, so what was uploaded to it survives a restart.
    if (!std::filesystem::exists(root / (roventa ? "USBTRANS" : "Garmin"))) {
        (roventa ? MakeRoventaDrive : MakeGarminDrive)(root, SampleReceiverData());
    }
    Run run;
    run.Borrow("Drives/Removable");
    std::vector<std::string> drives = ReadListSetting("Drives/Removable");
    // Joins the drives already listed instead of replacing them.
    drives.push_back(root);
    WriteListSetting("Drives/Removable", drives);
    // No step is needed, as the files on the drive do all the answering.
    run.Serve(roventa ? "a Halvoren Roventa on USB" : "Garmin on USB");
}

void PlaySuunto() {
    Run run;
    run.Borrow("Suunto/LibraryFolder");
    WriteSetting("Suunto/LibraryFolder", ExecutablePath().parent_path().native());
    run.Serve("Suunto");
}

int Main(const std::string& kind, const std::string& argument) {
    // The argument is a port for some kinds and a folder for others. Text that is no number gives
    // port 1, which the folder kinds ignore.
    const int port = ParseInt(argument).value_or(1);
    // The receivers are wrapped in functions so that building the map creates none of them.
    const std::map<std::string, std::function<void()>> kinds{
        {"garmin", [&] { Play<GarminSerialReceiver>(port); }},
        {"garmin-usb", [&] { Play<GarminUsbReceiver>(port); }},
        {"halvoren", [&] { Play<HalvorenReceiver>(port); }},
        {"eagle", [&] { Play<EagleReceiver>(port); }},
        {"nmea", [&] { Play<NmeaReceiver>(port); }},
        {"suunto", PlaySuunto},
        {"roventa", [&] { PlayDrive(argument, true); }},
        {"garmin-drive", [&] { PlayDrive(argument, false); }},
    };
    const bool lacksFolder = argument.empty() && (kind == "roventa" || kind == "garmin-drive");
    if (!kinds.contains(kind) || lacksFolder) {
        std::cerr << kUsage;
        return 2;
    }
    kinds.at(kind)();
    return 0;
}

}  // namespace
}  // namespace kest::test

int main(int argc, char** argv) {
    return kest::test::Main(argc > 1 ? argv[1] : "", argc > 2 ? argv[2] : "");
}
