// A GPX file sent to the handheld's object database through Tracklane, which has a GPX reader of
// its own. Each input goes into the same empty database, so that a finding does not hang on the
// inputs before it.

#include <cstdlib>
#include <map>

#include "fuzz/fuzz_input.h"
#include "gpxexchange/tracklane.h"
#include "support/handheld_database/handheld_layout.h"
#include "support/objectdb/layout_writer.h"
#include "support/temp_folder.h"

namespace {

using namespace kest;
using namespace kest::tracklane;

constexpr int32_t kCreateAnew = 0x80;

const Path& Layout() {
    static const Path layout =
        fuzz::WriteInput(test::WriteLayout(test::HandheldLayout()), "layout.bin");
    return layout;
}

const Path& Volume() {
    static const Path volume = fuzz::InputFolder() / "volume.ruz";
    return volume;
}

void Connect(int32_t flags) {
    // The database and the layout are ours, and sound.
    if (ConnectRuzVl(Volume().c_str(), Layout().c_str(), 0, flags, nullptr, 0, nullptr, nullptr) !=
        kResultOk)
        std::abort();
}

/// The files of an empty database, by name. Making one anew for each input takes far longer.
std::map<std::string, Bytes> EmptyDatabase() {
    Connect(kCreateAnew);
    DisconnectRuzVl();
    std::map<std::string, Bytes> files;
    for (const auto& entry : std::filesystem::directory_iterator(fuzz::InputFolder())) {
        const std::string name = entry.path().filename();
        if (name.starts_with(Volume().filename().native()))
            files[name] = test::ReadFile(entry.path());
    }
    return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::map<std::string, Bytes> empty = EmptyDatabase();
    for (const auto& [name, bytes] : empty) fuzz::WriteInput(bytes, name);
    Connect(0);
    SendGpxToRuzVl(fuzz::WriteInput({data, size}, "day.gpx").c_str(), 0, kConflictKeepExisting,
                   nullptr);
    DisconnectRuzVl();
    return 0;
}
