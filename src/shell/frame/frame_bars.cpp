/*
 * Lays out the main frame's menus and toolbar as lists of command ids. The command table supplies
 * the actions, so the code here decides only order, grouping and nesting, and holds no handlers.
 * FillMenuBar and FillToolBar are the entry points; the helpers each build one menu. The toolbar
 * is filled first, then its export button gets a drop-down, and last the icons of all its actions
 * are prepared together.
 */
#include "shell/frame/frame_bars.h"

#include <vector>

#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include "nui/icons.h"
#include "platform/ui/command_table.h"
#include "shell/frame/command_catalog.h"
#include "shell/frame/command_ids.h"

namespace kest {
namespace {

// Used both for the bar and for preparing the icons; the two must agree for the prepared icons to
// be of the size drawn.
constexpr QSize kToolIconSize{24, 24};

// Shared by the Tool menu and the toolbar, so a change here shows in both, in this order.
const std::vector<int> kTools = {kIdZoomTool,  kIdCenteringTool, kIdTravelingTool,
                                 kIdNotesTool, kIdSymbolTool,    kIdTextTool,
                                 kIdRouteTool, kIdCompassTool,   kIdWaypointTool};

void AppendFileMenu(QMenuBar& bar, CommandTable& commands,
                    const std::function<void(const Path&)>& open) {
    QMenu& menu = *commands.AppendMenu(bar, "&File");
    commands.Append(
        menu, {kIdFileNew, kIdFileOpen, kIdFileClose, kIdFileSave, kIdFileSaveAs, kSeparator});
    commands.Append(menu, {kIdMergeKso, kIdMergeKsg, kIdDeleteContents, kSeparator});
    commands.Append(menu, {kIdPageSetup, kIdPrintMap, kIdCopyMap, kIdExportMapToDisk, kIdPrintNotes,
                           kIdSheetsByPost, kSeparator});
    commands.Append(menu, {kIdPrintProfile, kIdCopyProfile, kIdSaveProfile, kSeparator});
    // The recent files sit between the separator that ends the profile group and the one before
    // Exit.
    AppendRecentFiles(commands, menu, open);
    commands.Append(menu, {kSeparator, kIdAppExit});
}

void AppendViewMenu(QMenuBar& bar, CommandTable& commands) {
    QMenu& menu = *commands.AppendMenu(bar, "&View");
    commands.Append(menu, {kIdPreferences, kIdProductSetup, kIdLiveMapUpdates, kSeparator});
    commands.Append(menu, {kId3DView, kIdOverviewMaps, kIdContentViewer, kIdNotesView,
                           kIdProfileView, kIdGpsListView, kSeparator});
    commands.Append(menu,
                    {kIdExportArea, kIdGrid, kIdMagnifier, kIdShadedRelief, kIdStreetOverlays});
    // The submenu is a separate call, which is why the group before it ends without a separator
    // and the next one starts with it.
    commands.AppendMenu(menu, "&Magnify Map",
                        {kIdReduce25, kIdReduce33, kIdReduce50, kIdNormal100, kIdMagnify200,
                         kIdMagnify300, kIdMagnify400});
    commands.Append(menu, {kSeparator, kIdFindPlace, kIdCoordinateLocator, kIdLegend});
    commands.Append(menu, {kSeparator, kIdToolbar, kIdStatusBar});
}

void AppendHandheldsMenu(QMenuBar& bar, CommandTable& commands) {
    QMenu& menu = *commands.AppendMenu(bar, "&Handhelds", {kIdZephraImportExport, kSeparator});
    commands.Append(menu, {kIdInstallOnPalm, kIdInstallOnPocketPc, kIdImportMapFromHandheld,
                           kIdExportMapToHandheld, kSeparator});
    commands.Append(menu, {kIdGpsSettings, kIdGpsImport, kIdGpsExport, kSeparator});
    commands.Append(menu, {kIdShowGpsPosition, kIdMarkGpsPosition, kIdSetupTracking, kSeparator});
    commands.Append(menu,
                    {kIdNewGpsWaypoint, kIdNewGpsRoute, kIdCloseRoutes, kIdReverseActiveRoute});
}

void AddExportDropDown(QToolButton& button, CommandTable& commands) {
    // A tool button does not take ownership of its menu, so the button is made the parent to have
    // the menu deleted with it.
    auto* menu = new QMenu(&button);
    commands.Append(*menu, {kIdExportToPrinter, kIdExportToPda, kIdExportToDisk,
                            kIdExportToClipboard, kSeparator});
    commands.AppendMenu(*menu, "Flip Export Area",
                        {kIdFlipNorth, kIdFlipSouth, kIdFlipEast, kIdFlipWest});
    commands.AppendMenu(
        *menu, "Scroll the map to",
        {kIdScrollToNWCorner, kIdScrollToNECorner, kIdScrollToSWCorner, kIdScrollToSECorner});
    button.setMenu(menu);
    // Only the arrow opens the menu; a click on the button itself still runs the export area
    // command.
    button.setPopupMode(QToolButton::MenuButtonPopup);
}

}  // namespace

void FillMenuBar(QMenuBar& bar, CommandTable& commands,
                 const std::function<void(const Path&)>& openRecentFile) {
    // The menus appear in the order of these calls.
    AppendFileMenu(bar, commands, openRecentFile);
    AppendViewMenu(bar, commands);
    commands.AppendMenu(bar, "&Tool", kTools);
    AppendHandheldsMenu(bar, commands);
    commands.AppendMenu(bar, "&Info",
                        {kIdHelp, kIdSkillsBooklet, kIdLegend, kSeparator, kIdGoToWebsite,
                         kIdWelcome, kIdCheckForUpdates, kSeparator, kIdAbout});
}

void FillToolBar(QToolBar& bar, CommandTable& commands) {
    bar.setIconSize(kToolIconSize);
    bar.setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
    commands.Append(
        bar, {kIdFileNew, kIdFileOpen, kIdLiveMapUpdates, kIdFileSave, kIdExportArea, kSeparator});
    commands.Append(bar, kTools);
    commands.Append(
        bar, {kSeparator, kIdMagnifier, kIdGrid, kIdShadedRelief, kIdStreetOverlays, kId3DView});
    commands.Append(bar, {kSeparator, kIdGpsOptions, kIdFindPlace, kIdWelcome});
    // The bar creates the button when the action is added, so this must follow the Append that
    // holds kIdExportArea. Before that, widgetForAction would return null.
    AddExportDropDown(
        *static_cast<QToolButton*>(bar.widgetForAction(commands.Action(kIdExportArea))), commands);
    // Drawn one after another, they took a few milliseconds of the first paint.
    QStringList icons;
    // The object name of a command's action is its id in digits. A name that is no number gives 0,
    // as for an action without a name.
    for (const QAction* action : bar.actions()) {
        if (const char* icon = CommandIconName(action->objectName().toInt())) icons << icon;
    }
    // Runs after the loop so that all icons are handed over in one batch.
    PrepareIcons(icons, kToolIconSize);
}

}  // namespace kest
