/*
 * Offers each inserted data disc for copying to the hard disk and adds the target folder to the
 * catalog manager's data roots. Run first notes the discs that are already on fixed drives or in
 * the data roots, then goes through the drives again and again until the user stops. The target
 * folder is asked for at the first copy and kept for the rest of the run.
 */
#include "mapdata/disc_copier.h"

#include <algorithm>

#include "mapdata/catalog_manager.h"
#include "mapdata/folder_copy.h"
#include "platform/base/drives.h"
#include "platform/base/paths.h"
#include "platform/services/input_check.h"
#include "platform/services/prompts.h"
#include "platform/services/qt_text.h"
#include "platform/services/status.h"

namespace kest {
namespace {

// Adding an empty part gives both "/a/b" and "/a/b/" a final slash, which parent_path then takes
// off. An empty path stays empty, and ChooseDataDiscFolder relies on that to notice a cancelled
// dialog.
Path WithoutFinalSlash(const Path& folder) { return (folder / "").parent_path(); }

// The cursor and the status text last until this function returns, so they are gone before Copy
// shows its message.
bool CopyWithStatus(const Path& source, const Path& target) {
    const WaitCursor waitCursor;
    const ScopedStatus status("Copying data CD-ROM to hard drive. Please wait...");
    return CopyFolderTree(source, target);
}

}  // namespace

// The final slash has to go, or parent_path in ChooseDataDiscFolder would give the data folder
// itself and not the one above it.
CDiscCopier::CDiscCopier(CCatalogManager& catalogs, Path dataFolder)
    : m_catalogs(catalogs), m_dataFolder(WithoutFinalSlash(dataFolder)) {}

// False means that no target folder was chosen. Cancelling at the question for a disc, or
// declining another pass, still gives true.
bool CDiscCopier::Run() {
    for (const Drive& drive : ListDrives()) {
        if (!drive.IsRemovableOrCd()) NoteCopiedDiscs(drive.root);
    }
    for (const QString& root : m_catalogs.DataRoots) NoteCopiedDiscs(ResolveStoredPath(root));
    do {
        for (const DiscFolder& disc : ListInsertedDiscs()) {
            if (!Offer(disc)) return false;
        }
    } while (!m_cancelled && AskForAnotherPass());
    return true;
}

void CDiscCopier::NoteCopiedDiscs(const Path& folder) {
    for (const DiscFolder& disc : ListDiscFolders(folder)) m_copied.push_back(disc.name);
}

bool CDiscCopier::Offer(const DiscFolder& disc) {
    const QString title = CProductTable::GetProductName(disc.name.code) + " Disk " +
                          QString::number(disc.name.number);
    if (std::ranges::find(m_copied, disc.name) != m_copied.end()) {
        ShowMessage(title + " has already been copied to your hard drive.",
                    title + " already copied");
        return true;
    }
    // Set once a disc that is not yet copied has been offered, whatever the answer. It selects the
    // wording in AskForAnotherPass.
    m_asked = true;
    const Answer answer =
        Ask("This process may take several minutes, and you will be notified when it is complete.  "
            "Copy now?",
            "Copy " + title + '?', Buttons::YesNoCancel);
    // Cancel ends the run only after the other discs in the drives have been offered.
    if (answer == Answer::Cancel) m_cancelled = true;
    if (answer != Answer::Yes) return true;
    if (m_target.empty() && !ChooseDataDiscFolder()) return false;
    Copy(disc, title);
    return true;
}

void CDiscCopier::Copy(const DiscFolder& disc, const QString& title) {
    const QString where = title + " to\n" + FromPath(m_target) + '.';
    if (!CopyWithStatus(disc.path, ResolvePath(m_target, disc.name.ToString().toStdString()))) {
        ShowMessage("Failed to copy " + where, "Copy failed");
        // The disc is not noted as copied, so the next pass offers it again.
        return;
    }
    m_copied.push_back(disc.name);
    ShowMessage("Copied " + where, "Copy complete");
    // The root is the folder that holds the disc folders, not the new disc folder itself.
    m_catalogs.AddDataRoot(FromPath(m_target));
}

// The dialog starts in "Data CDs" beside the data folder, or in the data folder itself when that
// one can't be made.
bool CDiscCopier::ChooseDataDiscFolder() {
    const Path beside = m_dataFolder.parent_path() / "Data CDs";
    const auto chosen = ChooseFolder("Choose a location for this KEST! Data CD-ROM",
                                     CreateFolders(beside) ? beside : m_dataFolder);
    m_target = WithoutFinalSlash(chosen.value_or(Path()));
    return !m_target.empty();
}

bool CDiscCopier::AskForAnotherPass() const {
    if (m_asked) {
        return AskYesNo(
            "If you would like to copy another KEST! Data CD-ROM, please insert it and click "
            "'Yes'.",
            "Copy another KEST! Data CD-ROM?");
    }
    return AskOkCancel("Please insert a KEST! Data CD-ROM to copy and click 'OK'.",
                       "Insert KEST! Data CD-ROM");
}

}  // namespace kest
