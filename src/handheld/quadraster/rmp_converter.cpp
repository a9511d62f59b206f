/*
 * Turns the caller's map levels into one ".rmp" container in the folder of the requested output
 * path. Run() plans the levels, renders each into a tile database, adds a layer list, a
 * description and the support files, and packs the lot. The steps share m_files, whose order
 * becomes that of the container's entries and which deletes the files with the converter, also
 * after a failure. The description needs the m_bounds gathered from the levels, and the container
 * needs the final number of files, so both come late.
 */
#include "handheld/quadraster/rmp_converter.h"

#include <dlfcn.h>
#include <fcntl.h>

#include <algorithm>
#include <cstdlib>

#include "handheld/quadraster/rmp_container_writer.h"
#include "handheld/quadraster/rmp_description.h"
#include "handheld/quadraster/rmp_tile_database.h"
#include "handheld/quadraster/rmp_tile_renderer.h"
#include "platform/base/clock.h"
#include "platform/base/file_io.h"
#include "platform/base/number_text.h"
#include "platform/base/text_encoding.h"

namespace kest::quadraster {
namespace {

constexpr const char* kSupportFiles[] = {"bmp2bit.ics", "bmp4bit.ics"};

// Finds the folder of the binary that holds this code by asking dladdr() about an address inside
// it. On failure the path is empty, and the support files are looked up in the working directory.
Path LibraryFolder() {
    Dl_info library{};
    return dladdr(kSupportFiles, &library) ? Path(library.dli_fname).parent_path() : Path();
}

}  // namespace

RmpConverter::RmpConverter(const RmpLevelInfo& info, const RmpCallbacks& callbacks)
    : m_levelCount(info.levelCount), m_callbacks(callbacks) {
    const Path output = FieldText(info.outputPath);
    m_folder = output.has_parent_path() ? output.parent_path() : ".";
    m_mapName = output.stem();
}

RmpResult RmpConverter::Run(const char* product, const char* provider) {
    if (!PlanLevels()) return kRmpErrorTileOutput;
    if (!StartLayerList()) return kRmpErrorSupportFile;
    for (int layer = 0; layer < std::ssize(m_levels); ++layer) {
        if (const RmpResult result = ConvertLevel(m_levels[layer], layer); result != kRmpOk) {
            // Only a failed level is reported through the callback; failures of the other steps
            // show in the result alone.
            Report(kRmpProgressFailed);
            return result;
        }
    }
    m_layerList.Reset();
    if (!WriteDescription(product, provider)) return kRmpErrorGeneral;
    if (!CopySupportFiles()) return kRmpErrorSupportFile;
    if (!BuildContainer()) return kRmpErrorContainer;
    Report(kRmpProgressDone);
    return kRmpOk;
}

bool RmpConverter::PlanLevels() {
    bool refused = false;
    for (int index = 0; index < m_levelCount; ++index) {
        RmpLevelHeader header{};
        if (!m_callbacks.getLevelHeader(index, &header)) {
            // The loop goes on, so a later level with unusable numbers still fails the run.
            refused = true;
            continue;
        }
        const std::optional<RmpLevelGeometry> geometry = RmpLevelGeometry::FromHeader(header);
        if (!geometry) return false;
        m_levels.push_back({index, *geometry});
    }
    // Of levels with the same resolution, only the first is converted.
    const auto resolution = [](const Level& level) {
        return std::pair(level.geometry.down.degreesPerPixel,
                         level.geometry.across.degreesPerPixel);
    };
    // Stable, so that among equals the lowest index comes first and survives unique(). Fewer
    // degrees per pixel sort first, which puts the finest level in front.
    std::ranges::stable_sort(m_levels, {}, resolution);
    m_levels.erase(std::ranges::unique(m_levels, {}, resolution).begin(), m_levels.end());
    for (const auto& [index, geometry] : m_levels) {
        // Multiplied as doubles: an axis may have 2^29 pixels, or about 2^21 tiles, and the
        // product of two such counts overflows an int.
        m_tileCount += 1.0 * geometry.across.CountTiles() * geometry.down.CountTiles();
    }
    // Every pick of the next level looks at all of them, so a refused one ends the conversion
    // before the first: the map is written without layers.
    if (refused) m_levels.clear();
    return true;
}

bool RmpConverter::StartLayerList() {
    std::string path = m_folder / "rmpXXXXXX";
    // mkostemp() writes the name it picked into `path`, so the file can be listed only afterwards.
    m_layerList.Reset(::mkostemp(path.data(), O_CLOEXEC));
    if (!m_layerList) return false;
    m_files.Add(path, "rmp.ini");
    return WriteAll(m_layerList.Get(), AsBytes("[T_Layers]\r\n"));
}

RmpResult RmpConverter::ConvertLevel(const Level& level, int layerNumber) {
    const RmpLevelGeometry& geometry = level.geometry;
    // In Windows-1252, as the layer list takes it; for the host's file names it is turned into
    // UTF-8.
    const std::string name = LayerName(level.index);
    RmpTileDatabase database;
    if (!database.Create(m_folder / Cp1252ToUtf8(name), kTileSize * geometry.across.degreesPerPixel,
                         kTileSize * geometry.down.degreesPerPixel)) {
        return kRmpErrorTileOutput;
    }
    const RmpResult result = StoreTiles(level, database);
    // Listed whatever the result, so that they are deleted.
    m_files.Add(database.GetIndexPath());
    for (int i = 0; i < database.GetDataFileCount(); ++i) m_files.Add(database.GetDataFilePath(i));
    if (result != kRmpOk) return result;

    m_bounds.Include(geometry.bounds);
    // Store() has widened the box to whole tiles. The level's own edges replace it, after the last
    // tile and before Close() writes the index.
    database.SetBounds(geometry.bounds);
    if (!database.Close()) return kRmpErrorTileOutput;
    // Numbered by fineness but named by source index: if level 1 of "area" is finer than level 0,
    // the lines are "0=area2" and "1=area1".
    const std::string line = StringPrintf("%d=%s\r\n", layerNumber, name.c_str());
    return WriteAll(m_layerList.Get(), AsBytes(line)) ? kRmpOk : kRmpErrorSupportFile;
}

RmpResult RmpConverter::StoreTiles(const Level& level, RmpTileDatabase& database) {
    const RmpAxis& across = level.geometry.across;
    const RmpAxis& down = level.geometry.down;
    RmpTileRenderer renderer(level.index, level.geometry, m_callbacks.getTileSize,
                             m_callbacks.getTileData);
    Bytes jpeg;
    for (int row = 0; row < down.CountTiles(); ++row) {
        for (int column = 0; column < across.CountTiles(); ++column) {
            ++m_tilesDone;
            RmpResult result = renderer.RenderTile(row, column);
            if (result == kRmpOk) result = renderer.EncodeJpeg(jpeg);
            if (result != kRmpOk) return result;
            // The renderer counts tiles from the level's first, the database from the grid's
            // origin: with a firstTile of 10, column 2 is stored as 12.
            if (!database.Store(across.firstTile + column, down.firstTile + row, jpeg))
                return kRmpErrorTileOutput;
            Report(kRmpProgressWorking);
        }
    }
    return kRmpOk;
}

/// Short enough for an entry's name, and without a dot that would start its extension.
std::string RmpConverter::LayerName(int levelIndex) const {
    constexpr size_t kLongestKept = 7;
    std::string name = ToDeviceText(m_mapName);
    std::ranges::replace(name, '.', '_');
    // "mountains" becomes "mounta~", and its level 0 "mounta~1", which just fits the eight
    // characters an entry's stem may have.
    if (name.size() > kLongestKept) name = name.substr(0, kLongestKept - 1) + "~";
    return name + std::to_string(levelIndex + 1);
}

bool RmpConverter::WriteDescription(const char* product, const char* provider) {
    RmpDescription description{m_levelCount, m_bounds, ToDeviceText(m_mapName) + ".rmp",
                               LocalCalendarFromUnix(UnixTimeNow())};
    if (product) description.product = product;
    if (provider) description.provider = provider;
    return m_files.AddNew(m_folder / RmpDescription::kFileName, AsBytes(description.ToText()),
                          IfExists::Replace);
}

bool RmpConverter::CopySupportFiles() {
    return std::ranges::all_of(kSupportFiles, [this](const char* name) {
        const std::optional<Bytes> content = ReadWholeFile(LibraryFolder() / name);
        // Fails if the folder already has a file of that name. That file stays unlisted, so the
        // list does not delete what this run did not create.
        return content && m_files.AddNew(m_folder / name, *content, IfExists::Fail);
    });
}

bool RmpConverter::BuildContainer() const {
    // Appended as text, since replace_extension() would cut "area.one" down to "area".
    RmpContainerWriter writer(m_folder / (m_mapName.native() + ".rmp"), m_files.Entries().size());
    for (const auto& [path, name] : m_files.Entries()) {
        if (!writer.AddEntry(name, path)) return false;
    }
    return writer.Close();
}

void RmpConverter::Report(RmpProgressState state) const {
    // Silent while no tiles are counted, which also keeps the division from a zero.
    if (m_callbacks.progress && m_tileCount > 0)
        m_callbacks.progress(100 * m_tilesDone / m_tileCount, state);
}

}  // namespace kest::quadraster
