// How files get into the document: open, convert, merge and import.

#include "document/document_dialogs.h"

#include <optional>
#include <utility>
#include "document/format/document_reader.h"
#include "document/format/legacy_document.h"
#include "document/kest_doc.h"
#include "geo/region_boxes.h"
#include "mapdata/catalog_manager.h"
#include "platform/base/drives.h"
#include "platform/base/file_io.h"
#include "platform/base/last_error.h"
#include "platform/base/paths.h"
#include "platform/base/safe_file.h"
#include "platform/base/scope_guard.h"
#include "platform/services/input_check.h"
#include "platform/services/prompts.h"
#include "platform/services/qt_text.h"
#include "platform/services/status.h"

namespace kest {
namespace {

// Separates a file of the wrong kind, which needs another choice of file, from one that is of the
// right kind but damaged.
void ReportLoadError(const Path& path, const ArchiveError& error) {
    if (error.cause != ArchiveError::Cause::BadSchema)
        return ReportOpenFailure(path, "The file is damaged or incomplete.", kDefaultCaption);
    ReportOpenFailure(
        path,
        "The file you selected is either not a valid KEST! document or uses an\nolder "
        "file format that cannot be converted to the current file format.\nPlease "
        "choose another file and try again.",
        kDefaultCaption);
}

void WarnOfCorruption() {
    ShowWarning(
        "This file has become corrupted and may be missing some custom information.\nKEST! will "
        "display what it can, but you should use another copy if possible.");
}

/// Offers to open a Brookfell document in the program that can. Returns whether that one started.
bool HandOver(const Path& path, const CCatalogManager& catalogs) {
    if (!AskYesNo("KEST! 3.0 and above uses a file format that is incompatible with Brookfell "
                  "files. Would you like to open this file in KEST! version 2.7?",
                  "Open KEST! 2.7?", Icon::Warning)) {
        // A refusal leaves by exception, so that OnOpenDocument or OnMergeKso reports the file as
        // one that cannot be converted. The false below means that the other program was not
        // found, which the user has been told by then.
        throw ArchiveError(ArchiveError::Cause::BadSchema);
    }
    // The path is made absolute because the other program may run in a different current folder.
    if (!catalogs.LaunchOlderVersion(FromPath(std::filesystem::absolute(path)))) {
        ShowWarning("KEST2.exe could not be found.", "Application Not Found");
        return false;
    }
    // OpenContents still works on this document after the return, so the closing is posted and not
    // done on the spot.
    GetFrameHost().PostClose();
    return true;
}

/// Copies an older document to its name with ".ks2", never over a file. A failure is reported.
bool BackUp(const Path& path) {
    QString name = FromPath(path.filename());
    // "Trip.KSO" becomes "Trip.ks2", but "Trip.dat" becomes "Trip.dat.ks2". A name that is nothing
    // but ".kso" is not cut down to nothing.
    if (name.size() > 4 && name.endsWith(".kso", Qt::CaseInsensitive)) name.chop(4);
    const Path backup = ResolvePath(path.parent_path(), ToPath(name + ".ks2").native());
    const bool taken = FileExists(backup);
    // A backup that already exists counts as a failure, because it may be the sole copy of some
    // other older document.
    if (!taken && SafeCopy(path, backup)) return true;
    ShowWarning(
        QString("The backup copy could not be made:\n\n  %1\n\n%2\n\nThe converted document "
                "has not been saved. Choose 'Save As' to keep the older file as it is.")
            .arg(FromPath(backup),
                 QString::fromStdString(ErrorText(taken ? kErrorFileExists : GetLastError()))));
    return false;
}

/// Moves the wanted kinds from `incoming` to `root`. Returns whether there was anything.
bool TakeOver(CKestGroup& root, CKestGroup& incoming, const MergeForm& form) {
    size_t taken = 0;
    const auto take = [&](auto& list, auto& from, const MergeForm::Kind& kind) {
        if (!kind.wanted) return;
        // Counted before Splice, which empties the source list. With 3 routes wanted and 2 texts
        // refused, `taken` ends as 3.
        taken += from.size();
        list.Splice(from);
    };
    // `incoming` is a local of MergeLegacy, so notes that move must not go on pointing to it. Done
    // for all notes while they are still in one list; those not wanted go away with the group.
    for (CKestNote* note : incoming.m_lstNotes) note->m_pFolder = &root;
    take(root.m_lstRoutes, incoming.m_lstRoutes, form.routes);
    take(root.m_lstAzimuths, incoming.m_lstAzimuths, form.azimuths);
    take(root.m_lstTexts, incoming.m_lstTexts, form.texts);
    take(root.m_lstSymbols, incoming.m_lstSymbols, form.symbols);
    take(root.m_lstNotes, incoming.m_lstNotes, form.bookmarks);
    return taken > 0;
}

void AnnounceNewContents() {
    AnnounceNotesChanged();
    AnnounceGpsListChanged();
    AnnounceGpsRoutesChanged();
}

}  // namespace

void ReportOpenFailure(const Path& path, const QString& cause, const QString& caption) {
    ShowWarning("KEST! document failed to open.\n\n" + FromPath(path) + "\n\n" + cause, caption);
}

// Reads the whole file before anything in the document is touched, so an unreadable file leaves
// the open document as it was. The caller gives the document its path on true; on false this
// method has set any path itself.
bool CKestDoc::OnOpenDocument(const Path& path) {
    const BackgroundHold hold;
    GetFrameHost().Close3DView();
    const Path source = CopyFromCdIfNeeded(path);
    // The copy is opened by a nested call, which gets a path on the hard drive and so passes this
    // step by.
    if (source != path) {
        // False in any case, or the caller would give the document the path on the disc.
        if (source.empty() || !OnOpenDocument(source)) return false;
        SetPathName(source);
        RememberFolder();
        return false;
    }

    const std::optional<Bytes> file = ReadWholeFile(path);
    if (!file) {
        ReportOpenFailure(path, ReadFailureCause(GetLastError()));
        return false;
    }
    // Catches both a refused handover and a fault met while reading. In the second case the guard
    // in OpenContents has already put the document in order before the message appears.
    try {
        return OpenContents(path, *file);
    } catch (const ArchiveError& error) {
        ReportLoadError(path, error);
        return false;
    }
}

// Returns the path itself if it is not on a CD-ROM, the path of the copy if one was made, and an
// empty path if the user declined or the copy failed, after a message in the latter case.
Path CKestDoc::CopyFromCdIfNeeded(const Path& path) const {
    if (DriveOf(path).type != DriveType::CdRom) return path;
    if (!AskYesNo(
            "Before opening this map document, KEST! needs to copy it from the CD-ROM to your "
            "hard drive.\n\nDo you want to copy it?",
            "Copy .kso file from CD-ROM to Hard Drive?")) {
        return {};
    }
    const auto copy = ChooseFileToSave({.title = "Choose a location for this copied .kso file:",
                                        .filter = "KSO Files (*.kso)|*.kso||",
                                        .folder = ToPath(m_app.GetDataPath()),
                                        .fileName = FromPath(path.filename()),
                                        .defaultExtension = "kso"});
    if (!copy) return {};
    // Read after the target is chosen, so that a user who cancels does not wait for a slow disc.
    const std::optional<Bytes> file = ReadWholeFile(path);
    if (!file) {
        ShowWarning("Unable to access .kso file on CD-ROM:\n\n  " + FromPath(path),
                    "KEST! CD-ROM Read Error");
        return {};
    }
    if (!SafeReplace(copy->path, *file)) {
        ShowWarning("Unable to copy the .kso file to:\n\n  " + FromPath(copy->path) + "\n\n" +
                        QString::fromStdString(ErrorText(GetLastError())),
                    "KEST! Hard Disk Write Error");
        return {};
    }
    return copy->path;
}

// Sorts out older formats before the current contents are deleted, so that a refusal there leaves
// the open document in place. An empty file opens as a new document.
bool CKestDoc::OpenContents(const Path& path, ByteSpan file) {
    if (!file.empty()) {
        CLegacyDocument legacy(file);
        if (legacy.GetKind() == CLegacyDocument::Kind::Convertible)
            return ConvertLegacy(path, legacy);
        if (legacy.GetKind() == CLegacyDocument::Kind::Brookfell) {
            // Neither a refusal, which throws, nor a missing older program gets past this line, so
            // the contents below are deleted just when the handover worked.
            if (!HandOver(path, m_app.GetCatalogManager())) return false;
            DeleteContents();
            // This region shows nothing, yet it counts as ready, so KeepRemainsUntitled does not
            // ask the user for one.
            SetRegion("???", true);
            KeepRemainsUntitled();
            return false;
        }
    }

    DeleteContents();
    GetFrameHost().HideSidePane();
    // Runs if ReadDocument throws, so that a half-read document does not stay under a file's name.
    ScopeGuard damaged([this] { KeepRemainsUntitled(); });
    if (!file.empty()) ReadDocument(*this, file, ReadMode::Open);
    damaged.Dismiss();
    // SetRegion leaves m_bRegionReady false for a code that it does not know, and then the user
    // has to choose.
    if (!m_bRegionReady) ChooseRegionOfNewDocument();
    AnnounceNewContents();
    // Comes last, so that nothing done while loading counts as a change to be saved.
    SetModifiedFlag(false);
    return true;
}

/// Under no file's name, what is left of a failed open cannot be saved over anything.
void CKestDoc::KeepRemainsUntitled() {
    // Reading may have stopped before a region was set, and the views need one.
    if (!m_bRegionReady) ChooseRegionOfNewDocument();
    SetUntitledPath();
    AnnounceNewContents();
    SetModifiedFlag(false);
    // Every use of this method ends in a failed open, so the views are set up here and not left to
    // the caller.
    InitialUpdateViews();
}

// Both refusals come before DeleteContents and leave the open document alone. After that, an
// intact file returns true even if it could not be saved in the new format.
bool CKestDoc::ConvertLegacy(const Path& path, CLegacyDocument& legacy) {
    if (!legacy.ReadRegion().Intersects(Lower48Box())) {
        ShowWarning("Sorry. Can't convert a .kso file from the map region '" +
                    legacy.GetRegionName() + "', because it lies outside the lower 48 states.");
        return false;
    }
    if (!AskOkCancel("This file was created using an older version of KEST!.\nKEST! will need to "
                     "convert this file to the current\nformat in order to open it. A backup copy "
                     "of the\noriginal will be saved with a .ks2 extension.\nClick OK to convert "
                     "the file and proceed.",
                     "File format conversion", Icon::Warning)) {
        ReportOpenFailure(path, "It was left in its older format, unconverted.", kDefaultCaption);
        return false;
    }

    DeleteContents();
    GetFrameHost().HideSidePane();
    const bool intact = legacy.ReadObjects(m_rootGroup);
    const CGeoRect drawn = m_rootGroup.GetBoundsForLevels(kAllLevels);
    // Without any drawn objects the view starts at the centre of the lower 48 states. This is set
    // before SetRegion, which resets the position of the view.
    SetStartPosition({1, (drawn.IsEmpty() ? Lower48Box() : drawn).CenterPoint()});
    SetRegion("US1", false);
    if (!m_rootGroup.m_lstNotes.empty()) GetFrameHost().ShowNotesView();
    // The path is not set for a damaged file, so saving cannot replace the original with what
    // little was read.
    if (!intact) {
        KeepRemainsUntitled();
        WarnOfCorruption();
        return false;
    }

    SetPathName(path, false);
    AnnounceNewContents();
    // The file on disc still has the older format, so the document counts as changed until it has
    // been saved.
    SetModifiedFlag();
    // The order protects the original: it is overwritten once the backup exists, and otherwise the
    // document stays open and unsaved.
    if (BackUp(path) && OnSaveDocument(path)) RememberFolder();
    return true;
}

std::optional<std::pair<Path, Bytes>> CKestDoc::ChooseFileToMerge(const QString& title,
                                                                  const QString& filter) {
    const auto choice = ChooseFileToOpen(
        {.title = title, .filter = filter, .folder = ToPath(m_app.GetDocumentFolder())});
    if (!choice) return std::nullopt;
    // Joining an empty name adds the trailing separator. The folder is remembered even if the file
    // then cannot be read.
    m_app.SetDocumentFolder(FromPath(choice->path.parent_path() / ""));
    if (auto file = ReadWholeFile(choice->path)) return std::pair(choice->path, std::move(*file));
    ShowWarning("Sorry. The file you selected cannot be opened.");
    return std::nullopt;
}

void CKestDoc::OnMergeKso() {
    const auto chosen = ChooseFileToMerge("File Merge - Choose a KEST! Map Document", FileFilter());
    // An empty file has nothing to merge and is passed over without a message.
    if (!chosen || chosen->second.empty()) return;
    const auto& [path, file] = *chosen;
    const BackgroundHold hold;
    const WaitCursor wait;
    try {
        MergeContents(path, file);
    } catch (const ArchiveError& error) {
        ReportLoadError(path, error);
    }
}

void CKestDoc::MergeContents(const Path& path, ByteSpan file) {
    CLegacyDocument legacy(file);
    if (legacy.GetKind() == CLegacyDocument::Kind::Brookfell) {
        // The result does not matter here, since the open document has not been changed. A refusal
        // throws and is reported by OnMergeKso.
        HandOver(path, m_app.GetCatalogManager());
    } else if (legacy.GetKind() == CLegacyDocument::Kind::Convertible) {
        MergeLegacy(legacy);
    } else {
        // Also runs when ReadDocument throws, so objects added before the fault are announced and
        // the document counts as changed.
        const ScopeGuard added([this] { OnContentsAdded(); });
        ReadDocument(*this, file, ReadMode::Merge);
    }
}

void CKestDoc::MergeLegacy(CLegacyDocument& legacy) {
    // Measured against the current region, unlike ConvertLegacy, which requires the lower 48
    // states.
    if (!legacy.ReadRegion().Intersects(m_app.GetRegionBounds())) {
        return ShowWarning("Sorry. Can't merge a .kso file from the map region '" +
                           legacy.GetRegionName() +
                           "' with this one, because the two regions do not overlap.");
    }
    // Read into a group of its own, so that the user can see the counts and still cancel with the
    // document unchanged.
    CKestGroup incoming;
    if (!legacy.ReadObjects(incoming)) WarnOfCorruption();
    const auto countOf = [](const auto& list) {
        return MergeForm::Kind{static_cast<int>(list.size())};
    };
    MergeForm form{countOf(incoming.m_lstRoutes), countOf(incoming.m_lstAzimuths),
                   countOf(incoming.m_lstTexts), countOf(incoming.m_lstSymbols),
                   countOf(incoming.m_lstNotes)};
    // TakeOver runs once the dialog is confirmed, and the document counts as changed just when
    // something was moved.
    if (GetDocumentDialogs().ConfirmMerge(form) && TakeOver(m_rootGroup, incoming, form)) {
        OnContentsAdded();
    }
}

void CKestDoc::OnMergeKsg() {
    const auto chosen = ChooseFileToMerge("File Merge - Choose a KEST! GPS file:",
                                          "KEST! GPS Files (*.ksg)|*.ksg||");
    if (!chosen) return;
    const auto& [path, file] = *chosen;
    const BackgroundHold hold;
    const WaitCursor wait;
    const auto countGpsObjects = [this] {
        return m_rootGroup.m_lstWaypoints.size() + m_rootGroup.m_lstGpsRoutes.size();
    };
    // A fault can come after some objects were read, so the totals decide what happened: 5
    // waypoints and 1 route make 6, and if it is still 6 afterwards there is nothing to announce.
    const size_t before = countGpsObjects();
    try {
        const ScopedStatus status("Loading KEST! GPS file...");
        ReadGpsFile(file, m_rootGroup);
    } catch (const ArchiveError& error) {
        ReportLoadError(path, error);
    }
    if (countGpsObjects() == before) return;
    // New waypoints may share names with those already here, so this is settled before the
    // additions are announced.
    EnsureUniqueWaypointNames();
    OnContentsAdded();
}

// Reports a fault through the result alone, without a message. The guard announces the additions
// in either case, so false does not mean that the document is unchanged.
bool CKestDoc::LoadFromFile(ByteSpan file) {
    const BackgroundHold hold;
    const WaitCursor wait;
    try {
        const ScopeGuard added([this] { OnContentsAdded(); });
        ReadDocument(*this, file, ReadMode::Import);
        return true;
    } catch (const ArchiveError&) {
        return false;
    }
}

void CKestDoc::OnContentsAdded() {
    AnnounceNewContents();
    SetModifiedFlag();
    // The positions on screen are worked out before the repaint that draws from them; there may be
    // no view at all.
    if (CMapViewHost* view = GetMapViewHost()) view->UpdateObjectScreenRects(true);
    RepaintMapView();
}

}  // namespace kest
