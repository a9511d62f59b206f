// The application's start and end.

#include "shell/app/kest_app.h"

#include <utility>

#include <QApplication>

#include "document/kest_doc.h"
#include "document/styles/kest_style_table.h"
#include "install/data_installer.h"
#include "mapdata/catalog_manager.h"
#include "platform/base/paths.h"
#include "platform/services/prompts.h"
#include "platform/services/qt_text.h"
#include "platform/services/recent_files.h"
#include "shell/dialogs/shell_dialogs.h"
#include "shell/frame/main_frame.h"
#include "transfer/ui/gps_transfer.h"
#include "views/tools/cursor_table.h"

// Q_INIT_RESOURCE declares a function of its own and must therefore be used outside any namespace,
// which is why this stands before kest.
static void LinkResources() { Q_INIT_RESOURCE(shell); }

namespace kest {
namespace {

// Judges by the name alone: "TRIP.KSO" passes, and so would a folder of that name, which is why
// InitInstance tests for folders first.
bool IsMapDocument(const Path& path) {
    return FromPath(path).endsWith(".kso", Qt::CaseInsensitive);
}

/// A folder, or a file that is neither a map document nor one to import, is not opened.
void RefuseToOpen(const Path& path) {
    ReportOpenFailure(path, FolderExists(path)
                                ? "This is a folder. KEST! starts with a new map document."
                                : "This is neither a map document (.kso) nor a GPS file to import "
                                  "(.gpx, .txt). KEST! starts with a new map document.");
}

/// KEST! has one document open at a time.
void RefuseSecondDocument(const Path& path, const Path& opened) {
    ReportOpenFailure(path, "KEST! opens one map document at a time, and opens " +
                                FromPath(opened.filename()) + " now.");
}

// Entries whose file has gone leave the list, and so do those that are not map documents, such as
// a .gpx file.
void PruneRecentFiles() {
    RemoveRecentFilesIf([](const Path& path) { return !IsMapDocument(path) || !FileExists(path); });
}

}  // namespace

// Members are initialized in the order of the header, where m_strDataPath stands before the
// preferences, the datum shifter and the declination that are built from it. Joining an empty name
// adds the closing separator that folder strings have here.
CKestApp::CKestApp(Path launcherFolder)
    : m_launcherFolder(std::move(launcherFolder)),
      m_strDataPath(FromPath(DataFolder() / "")),
      m_prefs(FromPath(UserConfigFolder() / ""), FromPath(UserDataFolder() / ""), m_strDataPath),
      m_datumShifter(m_strDataPath),
      m_declination(m_strDataPath) {
    // Must come before the first path that begins with ":/shell", such as the icon on the next
    // line.
    LinkResources();
    QApplication::setWindowIcon(QIcon(":/shell/kest.svg"));
    SetRegion("US1");

    m_bDatumGridsLoaded = m_datumShifter.LoadGrids();
    m_pStyleTable = std::make_unique<CKestStyleTable>(m_prefs, m_strDataPath);
    m_pCatalogManager = std::make_unique<CCatalogManager>(*this, m_prefs);
    m_pCursorTable = std::make_unique<CCursorTable>();
    m_pDataInstaller = std::make_unique<CDataInstaller>(m_prefs);
    m_pDataInstaller->BuildInstallTable();
    // The application listens before Load, so that ReadPrefs can take over the loaded values. A
    // Load that returns false marks the first run.
    m_prefs.AddListener(this);
    m_bFirstRun = !m_prefs.Load();

    m_pCatalogManager->LoadCatalogs();
    m_pCatalogManager->RefreshMountedDiscs();
    PruneRecentFiles();
    m_pDialogs = std::make_unique<CShellDialogs>();
    // Created after the catalogs, because the document gets this application and GetCatalogManager
    // dereferences its pointer without a test.
    m_pDocument = std::make_unique<CKestDoc>(*this);
}

// The frame goes before the document it shows. Save comes while the application is still a
// listener, so that WritePrefs can add its values; by then the document is gone, so WritePrefs may
// use only the application's own members.
CKestApp::~CKestApp() {
    m_pMainFrame.reset();
    m_pDocument.reset();
    m_prefs.Save();
    m_prefs.RemoveListener(this);
}

// Sorts the files in one pass. With trip.kso, track.gpx and other.kso, the first is opened, the
// second waits in m_filesToImport, and the third is refused with a message that names trip.kso.
bool CKestApp::InitInstance(const std::vector<Path>& files) {
    m_pMainFrame = std::make_unique<CMainFrame>(*this);
    Path document;
    for (const Path& file : files) {
        // A folder is refused by what it is, whatever its name ends in.
        if (FolderExists(file) || (!IsMapDocument(file) && !CGpsTransfer::IsImportable(file)))
            RefuseToOpen(file);
        else if (!IsMapDocument(file))
            m_filesToImport.push_back(file);
        else if (document.empty())
            document = file;
        else
            RefuseSecondDocument(file, document);
    }
    // Runs even when no document was named, since an empty path asks for a new one. The returned
    // value is not used; m_bRegionReady decides below.
    OpenDocumentFile(document);
    // A damaged document does not count as opened, but leaves what could be read to look at.
    if (!m_pDocument->m_bRegionReady) return false;
    // The window appears only once the region is ready, so a failed start shows no main frame.
    m_pMainFrame->ShowAtStart();
    return true;
}

void CKestApp::ReadPrefs(CKestPrefs* prefs) {
    m_bShowSplash = prefs->ShowSplash != 0;
    m_strPreviousFile = prefs->PreviousFile;
    m_strDocumentFolder = prefs->PreviousFolder;
}

void CKestApp::WritePrefs(CKestPrefs* prefs) {
    prefs->ShowSplash = m_bShowSplash;
    prefs->PreviousFile = m_strPreviousFile;
    // Saves the checked folder and not the raw member: if the stored one has been deleted, the
    // fallback from GetDocumentFolder is written in its place.
    prefs->PreviousFolder = GetDocumentFolder();
}

void CKestApp::OnFileOpen() {
    const auto choice = ChooseFileToOpen({.title = "File Open - Choose a KEST! Map Document:",
                                          .filter = m_pDocument->FileFilter(),
                                          .folder = ToPath(GetDocumentFolder())});
    if (!choice) return;
    // Remembered before opening, so the next dialog starts here even if the document fails to
    // open. For /maps/trip.kso the folder is "/maps/".
    SetDocumentFolder(FromPath(choice->path.parent_path() / ""));
    OpenDocumentFile(choice->path);
}

bool CKestApp::OpenDocumentFile(const Path& path) { return m_pDocument->OpenDocumentFile(path); }

}  // namespace kest
