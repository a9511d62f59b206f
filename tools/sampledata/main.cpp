// Makes a data folder of invented maps, so that KEST! can be tried and tested without map discs.

#include <QGuiApplication>
#include <iostream>

#include "sampledata/output.h"
#include "sampledata/writers.h"

namespace kest::sample {
namespace {

void MakeEmptyFolders(const Path& folder) {
    for (const char* name : {"Catalogs", "My Maps"})
        std::filesystem::create_directories(folder / name);
}

/// The commands for a Palm or Pocket PC stay disabled until the viewer's installer has run, and no
/// installer comes with the sample maps.
void MarkViewerInstalled(const Path& folder) {
    WriteFile(folder / "PKSETPLM.KSP", AsBytes("Installed"));
}

constexpr void (*kWriters[])(const Path&) = {
    MakeEmptyFolders, WriteGeodesyGrids, WriteOverviewPictures, WriteCompassPictures,
    WriteMapQuads,    WriteStreets,      WritePlaceNames,       WriteDocuments,
    WriteLegend,      WriteDemoMaps,     MarkViewerInstalled,
};

}  // namespace
}  // namespace kest::sample

int main(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '-') {
        std::cerr << "Usage: kest_sampledata <folder>\n";
        return 2;
    }
    const kest::Path folder = argv[1];
    qputenv("QT_QPA_PLATFORM", "offscreen");               // Fonts are needed, a display is not.
    qputenv("QT_LOGGING_RULES", "default.warning=false");  // Nor is a desktop's run-time folder.
    const QGuiApplication application(argc, argv);
    try {
        for (const auto write : kest::sample::kWriters) write(folder);
    } catch (const std::exception& error) {
        std::cerr << "kest_sampledata: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
