// The files of receivers that show as drives: a Roventa's identifier and its files of waypoints,
// routes and tracks, as its link downloads them into the document, and a Garmin's description of
// where its GPX files lie. The first byte of an input picks the file, the rest is its content; the
// other files are those that the simulated receivers write.

#include <filesystem>

#include "fuzz/fuzz_document.h"
#include "fuzz/fuzz_input.h"
#include "gps/garmin/garmin_drive.h"
#include "gps/halvoren/halvoren_storage.h"
#include "gps/link/gps_host.h"
#include "gps/link/gps_importer.h"
#include "gps/link/traffic_log.h"
#include "platform/base/file_io.h"
#include "support/gps/receiver_drives.h"

namespace {

using namespace kest;

struct DriveFile {
    bool garmin;
    const char* path;
};

constexpr DriveFile kFiles[] = {
    {false, "USBTRANS/UNIT_ID.DAT"},          {false, "My POIs/Default POI File.upt"},
    {false, "Routes/Default Route File.rte"}, {false, "Track Logs/Day 1.log"},
    {true, "Garmin/GarminDevice.xml"},
};

struct Drives {
    Drives() {
        document.settings.AddRemovableDrive(roventa.Root());
        document.settings.AddRemovableDrive(garmin.Root());
    }

    /// As the simulated receivers leave them.
    void MakeAfresh() const {
        for (const test::TempFolder* drive : {&roventa, &garmin})
            for (const auto& entry : std::filesystem::directory_iterator(drive->Root()))
                std::filesystem::remove_all(entry);
        test::MakeRoventaDrive(roventa.Root());
        test::MakeGarminDrive(garmin.Root());
    }

    fuzz::DecliningDocument document;
    CGpsHost host;
    test::TempFolder roventa;
    test::TempFolder garmin;
};

bool IsBelow(const Path& path, const Path& root) {
    const Path relative = path.lexically_relative(root);
    return !relative.empty() && *relative.begin() != "..";
}

void ReadRoventa() {
    CTrafficLog log;
    CHalvorenStorage storage(log);
    if (!CHalvorenStorage::FindDrive()) return;
    QString result;
    storage.GetVersion(&result);
    storage.DownloadWaypoints(&result, true);
    storage.DownloadRoutes(&result, false, true);
    storage.DownloadTracks(&result, TrackChoice{.asWaypoints = true, .asRoutes = true}, true);
}

void ReadGarmin(const Path& root) {
    const std::optional<GarminDrive> drive = FindGarminDrive();
    fuzz::Expect(drive.has_value(), "a drive with a description is found, whatever it says");
    fuzz::Expect(IsBelow(drive->toUnit, root) && IsBelow(drive->fromUnit, root),
                 "the GPX files lie on the drive");
}

/// Seeds of the files as the simulated receivers write them: for each its index, then its content.
void WriteSeedsIfAsked(const Drives& drives) {
    if (!fuzz::SeedsAsked()) return;
    drives.MakeAfresh();
    for (size_t index = 0; index < std::size(kFiles); ++index) {
        const auto& [garmin, path] = kFiles[index];
        Bytes seed{static_cast<uint8_t>(index)};
        const Bytes content =
            ReadWholeFile((garmin ? drives.garmin : drives.roventa) / path).value_or(Bytes());
        seed.insert(seed.end(), content.begin(), content.end());
        fuzz::WriteSeed("file_" + std::to_string(index) + ".bin", seed);
    }
    fuzz::EndAfterSeeds();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Drives drives;
    static const bool seeded = (WriteSeedsIfAsked(drives), true);
    if (size == 0 || !seeded) return 0;
    const auto& [garmin, path] = kFiles[data[0] % std::size(kFiles)];
    drives.MakeAfresh();
    (garmin ? drives.garmin : drives.roventa).Write(path, {data + 1, size - 1});
    garmin ? ReadGarmin(drives.garmin.Root()) : ReadRoventa();
    drives.document.Clear();
    return 0;
}
