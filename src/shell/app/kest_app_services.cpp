// What the application answers to the layers below it.

#include "document/kest_doc.h"

#include <unistd.h>

#include <array>

#include <QStandardPaths>

#include "geo/region_boxes.h"
#include "install/ui/disc_dialogs.h"
#include "mapdata/catalog_manager.h"
#include "platform/base/folders.h"
#include "platform/base/paths.h"
#include "platform/services/qt_text.h"
#include "shell/app/kest_app.h"

namespace kest {

// Without a folder of their own yet, users begin in the data folder. The users of a shared
// installation may not write there (though earlier versions kept it as their folder), so they
// begin in their documents folder instead.
QString CKestApp::GetDocumentFolder() const {
    const Path stored = ToPath(m_strDocumentFolder);
    const QString folder =
        stored.is_absolute() && FolderExists(stored) ? FromPath(stored / "") : m_strDataPath;
    if (folder != m_strDataPath || ::access(ToPath(folder).c_str(), W_OK) == 0) return folder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return FromPath((FolderExists(ToPath(documents)) ? ToPath(documents) : HomeFolder()) / "");
}

void CKestApp::SetRegion(const QString& code) {
    UpdateDimUnavailableLevel();
    m_strRegionCode = HasRegionDefinition() ? "US1" : code.left(3).toUpper();
    if (m_strRegionCode == "US1") {
        m_rcRegion = Lower48Box();
    } else if (m_strRegionCode == "AK1") {
        m_rcRegion = AlaskaBox();
    } else if (m_strRegionCode == "HI1") {
        m_rcRegion = HawaiiBox();
    } else {
        m_strRegionCode = "???";
        m_rcRegion = CGeoRect::FromDegrees(-124.00001, 41.00001, -124, 41);
    }
}

bool CKestApp::IsInRegion(CGeoPoint point) const {
    const CGeoRect bounds = GetRegionBounds();
    return point.x >= bounds.left && point.x < bounds.right && point.y >= bounds.top &&
           point.y < bounds.bottom;
}

bool CKestApp::IsExchangeUnavailable() const {
    return m_pCatalogManager->IsSoleProduct("QG") || m_pCatalogManager->IsSoleProduct("BW");
}

bool CKestApp::HasHandheldSetupFiles() const {
    return std::ranges::any_of(std::array{"PKSETPLM.KSP", "PKSETPPC.KSP", "PKSETPP2.KSP"},
                               [](const char* name) { return FileExists(DataFile(name)); });
}

int CKestApp::GetDimUnavailableLevel() const {
    if (!m_dimUnavailableLevel) m_dimUnavailableLevel = ComputeDimUnavailableLevel();
    return *m_dimUnavailableLevel;
}

int CKestApp::ComputeDimUnavailableLevel() const {
    const int wish = m_strRegionCode == "HI1" ? 0 : m_prefs.DimUnavailable;
    const bool automatic = wish < 0;
    // Byway Rover has no detailed maps anywhere, so everything would be dimmed.
    const bool hasByway =
        std::ranges::any_of(m_pCatalogManager->GetInstalledProducts(),
                            [](const auto& product) { return product.code == "BW"; });
    if (wish == 0 || (automatic && hasByway)) return 0;
    return IsAlaska() ? 4 : 5;
}

void CKestApp::CacheMapsToTemp(const CGeoPoint& center, int level) {
    if (m_pDocument) m_pDocument->CacheMapsToTemp(center, level);
}

DiscAnswer CKestApp::AskForOtherDisc(const QString& prompt, const QString& discList) {
    return COtherDiscCoverageDlg::Ask(prompt, discList);
}

bool CKestApp::AskForUnseenDisc(const QString& discName) {
    return CPromptUnseenCDDlg::Ask(discName);
}

}  // namespace kest
