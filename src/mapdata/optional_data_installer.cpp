/*
 * Finds out which optional folders of a product are absent from the data folder and, if the user
 * agrees, copies them from disc. Offer runs the whole course: it checks, asks, waits for the
 * installer disc, then tries search files, level 3 maps and streets in turn, whether or not the
 * one before succeeded. The presence of a folder is the only sign here that its data are
 * installed. The product code and its states, set once in the constructor, decide the folders, the
 * questions and the discs.
 */
#include "mapdata/optional_data_installer.h"

#include <algorithm>
#include <string>
#include <utility>

#include "geo/folder_tree.h"
#include "geo/region_boxes.h"
#include "mapdata/catalog_tree.h"
#include "mapdata/disc_folder.h"
#include "mapdata/folder_copy.h"
#include "mapdata/product_table.h"
#include "platform/base/drives.h"
#include "platform/base/paths.h"
#include "platform/base/safe_file.h"
#include "platform/services/input_check.h"
#include "platform/services/prompts.h"
#include "platform/services/qt_text.h"
#include "platform/services/status.h"

namespace kest {
namespace {

constexpr char kQuestionCaption[] = "Install Optional Data?";
constexpr char kInstallingStatus[] = "Installing optional maps and data. Please wait...";
// The national products list 51 entries, DC included, and the largest regional one lists 8, so
// this threshold tells them apart.
constexpr int kStatesOfNationalProduct = 50;

/// Indexed by search files (4), level 3 maps (2) and streets (1).
constexpr const char* kInstalledPhrases[] = {
    nullptr,
    "Streets",
    "Level 3 maps",
    "Level 3 maps and streets",
    "Search files",
    "Search files and streets",
    "Search files and level 3 maps",
    "Search files, level 3 maps, and streets",
};

Path Below(const Path& folder, const QString& relative) {
    return ResolvePath(folder, relative.toStdString());
}

// CA lies in US1_GNIS/CA, but AK in AK1_GNIS/AK.
QString PlaceNameFolderOf(const QString& state) {
    return (state == "AK" || state == "HI" ? state : "US") + "1_GNIS/" + state;
}

CGeoRect RegionBoxOf(const QString& state) {
    if (state == "AK") return AlaskaBox();
    return state == "HI" ? HawaiiBox() : Lower48Box();
}

// Takes product codes, not postal ones: NB, Nebraska, is on disc 2, while NE, the Northeastern
// USA, goes to disc 3 like every code that is not listed.
int StreetDiscOf(const QString& code) {
    const QString onSecondDisc =
        "AK AL AR AZ CA CO FL GA HI IA ID IL IN KS KY LA MA MI MN MO MS MT NB";
    return onSecondDisc.split(' ').contains(code) ? 2 : 3;
}

std::optional<Path> FindDisc(const std::vector<DiscFolder>& discs, const DiscName& name) {
    const auto disc = std::ranges::find(discs, name, &DiscFolder::name);
    return disc == discs.end() ? std::nullopt : std::optional(disc->path);
}

std::optional<Path> FindBywayRoverData(const Drive& drive) {
    QStringList places{"BW_D01/BWDATABOX", "BW_D01/BWCARTON"};
    // On a hard disk "program files" is not searched, so a copy installed there is not taken for
    // the disc.
    if (drive.IsRemovableOrCd()) places += "program files";
    for (const QString& place : places) {
        const Path data = Below(drive.root, place + "/kest!/kso_data");
        if (FolderExists(Below(data, "us1_gnis"))) return data;
    }
    return std::nullopt;
}

/// Asks for `discName` until `find` succeeds or the user gives up.
std::optional<Path> WaitForDisc(const QString& discName, auto find) {
    // Looks before it asks, so a disc that is already inserted raises no question. The wait cursor
    // ends with the loop body, before the prompt appears.
    do {
        const WaitCursor waitCursor;
        if (const std::optional<Path> found = find()) return found;
    } while (AskOkCancel(discName, "Please insert CD-ROM"));
    return std::nullopt;
}

QString InstallerDiscOf(const QString& code) {
    if (code == CProductTable::kBywayRover) return "Byway Rover Installer Disc";
    if (code == CProductTable::kGpsEdition)
        return "KEST! Version 4 Installer Disc or Roamwell Disc";
    return "KEST! Version 4 Installer Disc";
}

}  // namespace

// The code is put in upper case first because the product table compares it exactly. It must be
// the bare two letters: "CA1" would match no row and give no states, and IsDataMissing would then
// return false.
COptionalDataInstaller::COptionalDataInstaller(Path dataFolder, const QString& code)
    : m_dataFolder(std::move(dataFolder)),
      m_code(code.toUpper()),
      m_states(CProductTable::GetProductStates(m_code)) {}

bool COptionalDataInstaller::CoversAllStates() const {
    return m_states.size() >= kStatesOfNationalProduct;
}

bool COptionalDataInstaller::HasLevel3Maps() const {
    return m_code != CProductTable::kContinentalSet && m_code != CProductTable::kBywayRover;
}

bool COptionalDataInstaller::IsInDataFolder(const QString& relative) const {
    return FolderExists(Below(m_dataFolder, relative));
}

bool COptionalDataInstaller::IsDataMissing() const {
    for (const QString& state : m_states) {
        if (!IsInDataFolder(PlaceNameFolderOf(state))) return true;
    }
    // A product without states, or an unknown one, has nothing to install. InstallListedQuads
    // relies on this when it takes the last state of the list.
    if (m_states.isEmpty() || !HasLevel3Maps()) return false;
    // US_NW stands for the whole country: all maps of an older disc go into it, and it is one of
    // the four quarters copied from a newer one.
    if (CoversAllStates()) return !IsInDataFolder("USMAPS/US_NW");
    return !IsInDataFolder("USMAPS/" + m_code) && !IsInDataFolder("USMAPS/500k/" + m_code);
}

bool COptionalDataInstaller::Offer(const Path& myMapsFolder) const {
    if (!IsDataMissing() || !AskToInstall()) return false;
    const auto source = WaitForDisc(InstallerDiscOf(m_code), [&] { return FindSource(); });
    if (!source) return false;

    const bool searchFiles = InstallSearchFiles(*source);
    const bool level3Maps = HasLevel3Maps() && InstallLevel3Maps(*source);
    // Comes last because the streets are on a different disc, for which the user may have to take
    // out the installer disc.
    const bool streets = !myMapsFolder.empty() && InstallStreets(myMapsFolder);
    // Search files and streets without maps give 4 + 0 + 1 = 5. Index 0, when nothing was
    // installed, holds null and ends the offer without a message.
    const char* const phrase = kInstalledPhrases[searchFiles * 4 + level3Maps * 2 + streets];
    if (!phrase) return false;
    ShowMessage(QString("%1 have successfully been installed for %2.")
                    .arg(phrase, CProductTable::GetProductName(m_code)),
                "Installation Completed", Icon::Information);
    return true;
}

bool COptionalDataInstaller::AskToInstall() const {
    const QString name = CProductTable::GetProductName(m_code);
    if (!CoversAllStates()) {
        return AskYesNo(
            QString("Optional data for\n\n     %1\n\nhas not been installed on the hard drive.\n"
                    "Installing it will make some operations faster.\n\n"
                    "Would you like to install it now?")
                .arg(name),
            kQuestionCaption);
    }
    const bool searchFilesOnly = m_code == CProductTable::kBywayRover;
    const QString question =
        QString(
            "%1 for\n\n     %2\n\nhave not been installed on the hard drive.\n"
            "Installing this will make some operations faster,\n"
            "but will require approximately %3 MB of disc space.\n\n"
            "Would you like to install this data now?")
            .arg(searchFilesOnly ? "Search files" : "Search files and level 3 maps", name)
            .arg(searchFilesOnly ? 75 : 270);
    // The second question appears only after a yes to the first.
    return AskYesNo(question, kQuestionCaption) &&
           AskYesNo(
               "It may take several minutes to install this data on the hard drive.\n\n"
               "Would you like to proceed?",
               "Installation May Take Several Minutes");
}

std::optional<Path> COptionalDataInstaller::FindSource() const {
    for (const Drive& drive : ListDrives()) {
        const auto source =
            m_code == CProductTable::kBywayRover
                ? FindBywayRoverData(drive)
                : FindDisc(ListDiscFolders(drive.root), {CProductTable::kInstallerDisc, 1});
        if (source) return source;
    }
    return std::nullopt;
}

bool COptionalDataInstaller::CopyMissingFolders(const Path& source,
                                                const std::vector<FolderCopy>& copies) const {
    const WaitCursor waitCursor;
    const ScopedStatus status(kInstallingStatus);
    bool copiedAny = false;
    bool failed = false;
    for (const FolderCopy& copy : copies) {
        const Path folder = Below(source, copy.source);
        // Folders already in place, or absent from the disc, are passed over without counting as
        // failures. After a failed copy the loop still goes on to the rest, but the result is
        // false, as it is when there was nothing to copy.
        if (IsInDataFolder(copy.target) || !FolderExists(folder)) continue;
        (CopyFolderTree(folder, Below(m_dataFolder, copy.target)) ? copiedAny : failed) = true;
    }
    return copiedAny && !failed;
}

bool COptionalDataInstaller::InstallSearchFiles(const Path& source) const {
    std::vector<FolderCopy> copies;
    for (const QString& state : m_states)
        copies.push_back({PlaceNameFolderOf(state), PlaceNameFolderOf(state)});
    return CopyMissingFolders(source, copies);
}

bool COptionalDataInstaller::InstallLevel3Maps(const Path& source) const {
    // Older installer discs keep the maps by product; newer ones by quarter of the country.
    if (!FolderExists(Below(source, "STATE3"))) {
        if (CoversAllStates()) return CopyMissingFolders(source, {{"USMAPS/500K", "USMAPS/US_NW"}});
        return CopyMissingFolders(source, {{"USMAPS/500K/" + m_code, "USMAPS/" + m_code}});
    }
    // The listed quads are resolved against the folder above the installer folder, not inside it.
    if (!CoversAllStates()) return InstallListedQuads(source.parent_path());

    std::vector<FolderCopy> copies;
    for (const QString quarter : {"US_NW", "US_SW", "US_NE", "US_SE"})
        copies.push_back({quarter, "USMAPS/" + quarter});
    return CopyMissingFolders(source, copies);
}

bool COptionalDataInstaller::InstallListedQuads(const Path& discRoot) const {
    CCatalogTree list;
    list.LoadCatalog(FromPath(Below(m_dataFolder, "STATE3/QN_3_" + m_code + ".ksc")));
    // A product that gets here lies within one region, so any of its states would give the same
    // box.
    const auto quads = list.FindLeavesInRect(RegionBoxOf(m_states.last()), 0);
    if (quads.empty()) return false;

    const WaitCursor waitCursor;
    ScopedProgress progress(kInstallingStatus, static_cast<int>(quads.size()));
    const Path target = Below(m_dataFolder, "USMAPS/" + m_code);
    // Noted before CreateFolders runs, so that a failure deletes only a folder made by this call
    // and not one that was there before.
    const bool existed = FolderExists(target);
    const auto copyQuad = [&](const CatalogLeaf* quad) {
        progress.Step();
        // Cuts off as many characters as the name of a default Drive has, so that the rest can be
        // resolved against the disc's actual root. The copy goes straight into the target under
        // its file name, without the folders it had on the disc.
        const std::string onDisc = CCatalogTree::GetLeafPath(*quad).substr(Drive().Name().size());
        return SafeCopy(ResolvePath(discRoot, onDisc), ResolvePath(target, FileNamePart(onDisc)));
    };
    // Stops at the first quad that cannot be copied.
    if (CreateFolders(target) && std::ranges::all_of(quads, copyQuad)) return true;
    // A folder that stayed would count as installed, and never be offered again.
    if (!existed) DeleteFolderTree(target);
    return false;
}

bool COptionalDataInstaller::InstallStreets(const Path& myMapsFolder) const {
    const DiscName name{CProductTable::kStreetDiscs, StreetDiscOf(m_code)};
    const auto disc = WaitForDisc(
        CProductTable::GetProductName(name.code) + " Disc " + QString::number(name.number),
        [&] { return FindDisc(ListInsertedDiscs(), name); });
    // Giving up here loses only the streets; Offer still reports what was copied before.
    if (!disc) return false;
    const WaitCursor waitCursor;
    const ScopedStatus status(kInstallingStatus);
    return CopyFolderTree(Below(*disc, m_code + "/Streets"), Below(myMapsFolder, "Streets"));
}

}  // namespace kest
