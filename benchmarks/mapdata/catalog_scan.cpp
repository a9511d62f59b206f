// Cataloguing 10,000 quads, against walking their folders and reading the header of each.

#include <fcntl.h>

#include "harness/benchmark.h"
#include "mapdata/catalog_tree.h"
#include "mapdata/quad_header.h"
#include "platform/base/number_text.h"
#include "platform/base/unique_fd.h"
#include "platform/services/qt_text.h"
#include "support/mapdata/quad_fixture.h"
#include "support/temp_folder.h"

namespace {

using namespace kest;

// At 64 quads a block this makes 157 blocks, the last with only 16 quads.
constexpr int kQuadCount = 10'000;
constexpr int kQuadsPerBlock = 64;
constexpr double kLimit = 3;

/// One folder for each degree block, as on a data disc.
void WriteQuads(const Path& root) {
    // Quad 1000 falls in block 15, so latitude 30 and longitude 91, at row 5 and column 0. Its
    // south edge is 30.625 and its east edge -91, and its file is D30091/N30091F1.KSQ. Fifteen
    // latitudes for each longitude give every block its own pair, so no file overwrites another.
    for (int i = 0; i < kQuadCount; ++i) {
        const int block = i / kQuadsPerBlock;
        const int latitude = 30 + block % 15;
        const int longitude = 90 + block / 15;
        const int row = i % kQuadsPerBlock / 8;
        const int column = i % 8;
        const double south = latitude + row / 8.0;
        const double east = -longitude - column / 8.0;
        const std::string corner = StringPrintf("%.2d%.3d", latitude, longitude);
        test::WriteQuad(
            root / StringPrintf("D%s/N%s%c%d.KSQ", corner.c_str(), corner.c_str(), 'A' + row,
                                column + 1),
            {.bounds = CGeoRect::FromDegrees(east - 0.125, south + 0.125, east, south)});
    }
}

int ReadHeaders(const Path& root) {
    int count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.is_directory()) continue;
        const UniqueFd file(::open(entry.path().c_str(), O_RDONLY));
        char header[QuadHeader::kSize];
        // A failed or short read is not counted, so the total falls below kQuadCount and main()
        // ends the program.
        if (::read(file.Get(), header, sizeof header) == QuadHeader::kSize) ++count;
    }
    return count;
}

}  // namespace

int main() {
    const test::TempFolder folder;
    WriteQuads(folder.Root());
    // The quads are written once, outside the timing, and both sides work on the same files. Each
    // run scans into a new CCatalogTree, so none starts from the entries of the run before.
    const double ours = bench::MedianSeconds([&] {
        bench::Require(CCatalogTree().ScanDataFolder(FromPath(folder.Root())) == kQuadCount,
                       "every quad is catalogued");
    });
    const double reference = bench::MedianSeconds(
        [&] { bench::Require(ReadHeaders(folder.Root()) == kQuadCount, "every header is read"); });
    return bench::Report("catalog-scan", ours, reference, kLimit) ? 0 : 1;
}
