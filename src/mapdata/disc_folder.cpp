/*
 * Recognizes data disc folders by name, finds them under a root or on removable and optical
 * drives, and judges a disc by its files. The folder listings and the path search go through
 * DiscName::Parse, so they yield only known products with valid numbers. EstimateDiscEdition
 * relies on the upper-case code that Parse leaves, and looks into the block folders only when
 * product, number and single files have not settled the edition.
 */
#include "mapdata/disc_folder.h"

#include <QFileInfo>
#include <algorithm>
#include <string>

#include "mapdata/folder_walk.h"
#include "mapdata/product_table.h"
#include "platform/base/ascii.h"
#include "platform/base/drives.h"
#include "platform/base/paths.h"
#include "platform/services/qt_text.h"

namespace kest {
namespace {

constexpr char kBlockFolders[] = "D?????";
constexpr char kQuadFiles[] = "*.ksq";

Path OwnFileOf(const DiscFolder& disc, const char* extension) {
    return ResolvePath(disc.path, disc.name.ToString().toStdString() + extension);
}

/// Alaska's editions differ only in the date of their catalogs.
int EstimateAlaskaEdition(const DiscFolder& disc) {
    const QDateTime written = QFileInfo(FromPath(OwnFileOf(disc, ".ksc"))).lastModified();
    // Without a catalog there is no date, and the disc counts as edition 0.
    if (!written.isValid()) return 0;
    return written.date() >= QDate(2003, 10, 1) ? 2 : 1;
}

std::optional<int> EstimateEditionByQuadNames(const Path& discPath) {
    QuadNameTally tally;
    for (const Path& block : ListSubfolders(discPath, kBlockFolders)) {
        for (const std::string& name : ListFolder(block, kQuadFiles)) tally.Add(name);
        // The tally runs on across blocks and is judged after each one, so the first lead decides:
        // 3 N and 3 Q names in the first block leave it open, and one more N in the second gives
        // 1.
        if (tally.startingWithQ > tally.startingWithN) return 0;
        if (tally.startingWithN > tally.startingWithQ) return 1;
    }
    return std::nullopt;
}

}  // namespace

bool DiscName::HasDiscShape(const QString& name) {
    return name.size() == 6 && name[2] == '_' && name[3].toUpper() == 'D';
}

std::optional<DiscName> DiscName::Parse(const QString& name) {
    if (!HasDiscShape(name) || !CProductTable::IsKnownProductCode(name)) return std::nullopt;
    const DiscName disc{name.left(2).toUpper(), name.right(2).toInt()};
    // Writing the name out again refuses what toInt tolerates: "CA_D 3" gives 3, but ToString
    // makes "CA_D03" of it.
    if (!CProductTable::IsValidDiscNumber(disc.number) || disc.ToString() != name.toUpper())
        return std::nullopt;
    return disc;
}

QString DiscName::ToString() const { return code + QString::asprintf("_D%.2d", number); }

std::vector<DiscFolder> ListDiscFolders(const Path& root) {
    std::vector<DiscFolder> discs;
    for (const Path& folder : ListSubfolders(root, "??_D??")) {
        if (const auto name = DiscName::Parse(FromPath(folder.filename())))
            discs.push_back({*name, folder});
    }
    return discs;
}

std::vector<DiscFolder> ListInsertedDiscs() {
    std::vector<DiscFolder> discs;
    for (const Drive& drive : ListDrives()) {
        if (!drive.IsRemovableOrCd()) continue;
        for (const DiscFolder& disc : ListDiscFolders(drive.root)) {
            discs.push_back({disc.name, disc.path, drive.letter});
        }
    }
    return discs;
}

QString FindDiscFolderInPath(const QString& path) {
    // "/mnt/CA_D03/D40120" loses its last part and then matches. A disc name with no slash before
    // it is not found, because the loop needs two parts.
    for (QStringList parts = path.split('/'); parts.size() > 1; parts.removeLast()) {
        if (DiscName::Parse(parts.last())) return parts.join('/');
    }
    return {};
}

bool CheckDiscLayout(Path discPath) {
    bool ok = true;
    const auto enterFirst = [&](const char* pattern, auto isLayoutFolder) {
        for (const Path& folder : ListSubfolders(discPath, pattern)) {
            if (!isLayoutFolder(folder.filename().native())) continue;
            // Moves the search down, so that block folders are looked for inside a map folder if
            // there was one. The later verdict replaces the earlier: a map folder without quads
            // passes if its first block folder has some.
            discPath = folder;
            ok = !ListFiles(folder, kQuadFiles).empty();
            return;
        }
    };
    enterFirst("???_MAP1", [](const std::string& name) {
        return CProductTable::IsKnownProductCode(FromPath(name));
    });
    enterFirst(kBlockFolders, [](const std::string& name) {
        return std::all_of(name.begin() + 1, name.end(), IsAsciiDigit);
    });
    return ok;
}

void QuadNameTally::Add(std::string_view name) {
    if (StartsWithNoCase(name, "N")) ++startingWithN;
    if (StartsWithNoCase(name, "Q")) ++startingWithQ;
}

std::optional<int> EstimateDiscEdition(const DiscFolder& disc) {
    const QString& code = disc.name.code;
    if (code == CProductTable::kContinentalSet || code == CProductTable::kBywayRover) return 2;
    if (!CProductTable::IsStateProduct(code)) return std::nullopt;
    // Comes before the state rules, so it also overrides those for HI and AK.
    if (FileExists(OwnFileOf(disc, ".ksm"))) return 2;
    if (code == "HI") return disc.name.number == 2 ? 1 : 0;
    if (code == "AK") return EstimateAlaskaEdition(disc);
    return EstimateEditionByQuadNames(disc.path);
}

}  // namespace kest
