/*
 * Fills the tree of settings pages and stores their values once the user has confirmed. The
 * constructor adds the pages group by group and then opens the requested one. Pages with settings
 * go through Add, which also records a writer for each, and WriteBack runs these writers in the
 * order in which the pages were added. AddGroup sets the heading and the link column that the
 * AddChild calls after it use.
 */
#include "shell/prefs/preferences_sheet.h"

#include "shell/app/kest_app.h"
#include "shell/frame/main_frame.h"
#include "shell/prefs/display_pages.h"
#include "shell/prefs/online_pages.h"
#include "shell/prefs/pref_page_3d.h"
#include "shell/prefs/pref_page_data_folders.h"
#include "shell/prefs/print_pages.h"
#include "shell/printing/print_feature.h"
#include "transfer/ui/pref_page_gps_connection.h"
#include "transfer/ui/pref_page_gps_receiver.h"

namespace kest {

// A page's index is its place in this order of calls, group pages included: Units is 0,
// Coordinates 1, Printing / Exporting 4 and Marginalia 5. Moving a call changes which page a given
// startPage opens.
CPreferencesSheet::CPreferencesSheet(CMainFrame& frame, int startPage)
    : CTreePropSheet("Preferences", &frame), m_frame(frame) {
    AddUnitsPages();
    AddPrintPages();
    AddToolsPages();
    AddGpsPages();
    AddOtherPages();
    SetActivePage(startPage);
}

void CPreferencesSheet::WriteBack() {
    for (const auto& write : m_writers) write();
}

template <class PageType>
int CPreferencesSheet::Add(const QString& caption, PageType* page) {
    // The stack of pages owns the page, so the captured pointer stays good while the sheet lives.
    m_writers.push_back([page] { page->WriteBack(); });
    return AddPage(caption, page);
}

void CPreferencesSheet::AddGroup(const QString& name) {
    m_groupName = name;
    m_groupLinks = Column({});
    auto* page = new FormPage;
    page->SetContent(Column({"Select from the following categories to view or edit their settings:",
                             Space{4}, Row({Space{22}, m_groupLinks, kStretch}), kStretch}));
    AddPage(name, page);
}

template <class PageType>
void CPreferencesSheet::AddChild(const QString& name, int linkId, PageType* page) {
    auto* link = WithId(linkId, new CPageLink(name));
    link->SetColours(link->GetLinkColour(), link->GetLinkColour(), link->GetHoverColour());
    link->SetSheet(this);
    // For the group "Units" and the name "Distance" the path is "Units::Distance". AddPage hangs
    // it below the latest top-level page, so no other top-level page may come between a group and
    // its children.
    link->SetPage(Add(m_groupName + "::" + name, page));
    m_groupLinks->addWidget(link);
}

void CPreferencesSheet::AddUnitsPages() {
    AddGroup("Units");
    AddChild("Coordinates", 1342, new CPrefPageUnitsCoords);
    AddChild("Distance", 1343, new CPrefPageUnitsDist);
    AddChild("Elevation", 1344, new CPrefPageUnitsElev);
}

void CPreferencesSheet::AddPrintPages() {
    CPrintFeature& printing = *m_frame.FindFeature<CPrintFeature>();
    CMapSheet& sheet = printing.GetSheet();
    AddGroup("Printing / Exporting");
    AddChild("Marginalia", 1339, new CPrefPagePrintMarginalia(sheet));
    AddChild("Notes and Photos", 1502, new CPrefPagePrintNotes(sheet.Settings()));
    AddChild("Magnification", 1340, new CPrefPagePrintMag(sheet.Settings()));
    AddChild("Additional Settings", 1341, new CPrefPagePrintMisc(printing));
    AddChild("GeoTIFF Export", 1458, new CPrefPagePrintPro);
}

void CPreferencesSheet::AddToolsPages() {
    AddGroup("Tools");
    AddChild("Traveling", 1345, new CPrefPageToolsTraveling);
    AddChild("Compass", 1346, new CPrefPageToolsCompass(m_frame.GetActiveDocument()));
}

void CPreferencesSheet::AddGpsPages() {
    // Made ahead of its turn because the receiver page needs the pointer. It has no owner until
    // AddChild adds it.
    auto* connection = new CPrefPageGPSConnection;
    AddGroup("GPS");
    AddChild("Receiver Type", 1347, new CPrefPageGPSReceiver(connection));
    AddChild("Connection Settings", 1348, connection);
    AddChild("Time Format", 1349, new CPrefPageGPSTime);
    AddChild("Waypoint Display", 1350, new CPrefPageGPSWaypointDisplay);
}

void CPreferencesSheet::AddOtherPages() {
    CKestApp& app = m_frame.GetApp();
    Add("Shaded Relief", new CPrefPageShadedRelief(app, *m_frame.GetMapView()));
    Add("Data Folders", new CPrefPageDataFolders(app.GetCatalogManager()));
    Add("Automatic Updates", new CPrefPageAutoUpdate([this] {
            m_frame.Commands().Execute(kIdCheckForUpdates);
            accept();
        }));
    // Without this page, 3D gets index 21 instead of 22.
    if (!app.IsExchangeUnavailable()) Add("Sheetmart", new CPrefPageSheetmart);
    Add("3D", new CPrefPage3D(m_frame));
}

}  // namespace kest
