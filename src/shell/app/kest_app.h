#pragma once

#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "document/document_hosts.h"
#include "geo/datum_shifter.h"
#include "geo/geo_context.h"
#include "geo/mag_declination.h"
#include "mapdata/catalog_host.h"
#include "platform/base/folders.h"
#include "platform/ui/screen_fit.h"
#include "prefs/kest_prefs.h"
#include "views/canvas/map_environment.h"

namespace kest {

class CCursorTable;
class CDataInstaller;
class CKestDoc;
class CKestStyleTable;
class CMainFrame;
class CShellDialogs;

/// The levels of a custom region, as the text that defines them.
struct CRegionDefinition {
    bool IsLoaded() const { return !sections.front().isEmpty(); }

    std::array<QString, 10> sections;
};

/// Owns what lives for the whole run: the preferences, the catalogs, the document and the main
/// frame. It needs a QApplication. Folders are host paths that end in a separator.
class CKestApp final : public CAppHost,
                       public CCatalogHost,
                       public CMapEnvironment,
                       private CPrefsListener,
                       public NewestInstance<CKestApp> {
public:
    /// Loads the preferences and the catalogs, and shows nothing yet.
    explicit CKestApp(Path launcherFolder = LauncherFolder());
    /// Destroys the main frame, then saves the preferences.
    ~CKestApp() override;

    /// Shows the main frame with the first map document (".kso") of `files`, or with a new one
    /// when there is none; a further document is not opened, with a message. The GPS files to
    /// import wait for TakeFilesToImport; a folder or any other file is refused with a message.
    /// False when the document does not open; the user has been told why.
    bool InitInstance(const std::vector<Path>& files = {});
    bool InitInstance(const Path& file) {
        return InitInstance(file.empty() ? std::vector<Path>() : std::vector{file});
    }
    /// The GPS files named at the start, in their order, which the end of the start-up imports
    /// into the document; empty when there are none, or after the first call.
    std::vector<Path> TakeFilesToImport() { return std::exchange(m_filesToImport, {}); }

    CKestDoc& GetDocument() const { return *m_pDocument; }
    CCatalogManager& GetCatalogManager() override { return *m_pCatalogManager; }
    CDataInstaller& GetDataInstaller() const { return *m_pDataInstaller; }

    void OnFileOpen();
    bool OpenDocumentFile(const Path& path);

    // Folders and remembered files.

    QString GetDataPath() const override { return m_strDataPath; }
    QString GetAppPath() const { return m_strDataPath; }
    const Path& GetLauncherFolder() const { return m_launcherFolder; }
    QString GetDocumentFolder() const override;
    void SetDocumentFolder(const QString& folder) override { m_strDocumentFolder = folder; }
    QString GetPreviousFile() const { return m_strPreviousFile; }
    void SetPreviousFile(const QString& path) override { m_strPreviousFile = path; }
    bool GetShowSplash() const { return m_bShowSplash; }
    void SetShowSplash(bool show) { m_bShowSplash = show; }

    // The region.

    /// Only the first three characters count, in any case. An unknown code gives "???".
    void SetRegion(const QString& code) override;
    QString GetRegionCode() const override { return m_strRegionCode; }
    /// The 3D area while one is set.
    CGeoRect GetRegionBounds() const override { return Has3DArea() ? m_rc3DArea : m_rcRegion; }
    /// The west and north edges are inside, the east and south edges are not.
    bool IsInRegion(CGeoPoint point) const;
    bool HasRegionDefinition() const override { return m_regionDefinition.IsLoaded(); }

    // 3D.

    bool Is3DEnabled() const { return m_b3DEnabled; }
    /// For the rest of the run.
    void Disable3D() { m_b3DEnabled = false; }
    bool Has3DArea() const override { return !m_rc3DArea.IsEmpty(); }
    void Set3DArea(const CGeoRect& area) { m_rc3DArea = area; }
    void Clear3DArea() { m_rc3DArea = {}; }

    // Products and editions.

    /// Whether this edition comes without the online exchange.
    bool IsExchangeUnavailable() const;
    bool HasHandheldSetupFiles() const;
    /// Worked out on first use, and again after UpdateDimUnavailableLevel or SetRegion.
    int GetDimUnavailableLevel() const override;
    void UpdateDimUnavailableLevel() override { m_dimUnavailableLevel.reset(); }

    bool IsBusy() const override { return m_bTransferBusy; }

    /// While set, the map views ignore the mouse and the keyboard.
    bool m_bTransferBusy = false;
    /// There was no preferences file to read.
    bool m_bFirstRun = false;
    bool m_bDatumGridsLoaded = false;
    CRegionDefinition m_regionDefinition;

private:
    void ReadPrefs(CKestPrefs* prefs) override;
    void WritePrefs(CKestPrefs* prefs) override;

    void CacheMapsToTemp(const CGeoPoint& center, int level) override;
    DiscAnswer AskForOtherDisc(const QString& prompt, const QString& discList) override;
    bool AskForUnseenDisc(const QString& discName) override;

    int ComputeDimUnavailableLevel() const;

    const Path m_launcherFolder;
    std::vector<Path> m_filesToImport;
    const QString m_strDataPath;
    QString m_strDocumentFolder;
    QString m_strPreviousFile;
    bool m_bShowSplash = true;
    QString m_strRegionCode;
    CGeoRect m_rcRegion;
    bool m_b3DEnabled = true;
    CGeoRect m_rc3DArea;
    mutable std::optional<int> m_dimUnavailableLevel;
    const DialogScreenFit m_dialogFit;

    // Each of these may use those before it for as long as it lives.
    CKestPrefs m_prefs;
    CDatumShifter m_datumShifter;
    CMagDeclination m_declination;
    GeoContext m_geoContext{m_datumShifter, m_declination};
    std::unique_ptr<CKestStyleTable> m_pStyleTable;
    std::unique_ptr<CCatalogManager> m_pCatalogManager;
    std::unique_ptr<CCursorTable> m_pCursorTable;
    std::unique_ptr<CDataInstaller> m_pDataInstaller;
    std::unique_ptr<CShellDialogs> m_pDialogs;
    std::unique_ptr<CKestDoc> m_pDocument;
    std::unique_ptr<CMainFrame> m_pMainFrame;
};

/// Null while there is none.
inline CKestApp* GetKestApp() { return CKestApp::Newest(); }

}  // namespace kest
