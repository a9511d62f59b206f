// A user who tries everything on the tutorial map and cancels whatever comes up.

#include <gmock/gmock.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QMenu>
#include <QTest>
#include <set>

#include "document/objects/kest_gps_route.h"
#include "document/objects/kest_note.h"
#include "document/objects/kest_route.h"
#include "platform/services/recent_files.h"
#include "shell/frame/command_ids.h"
#include "shell/profiles/profile_feature.h"
#include "support/application/application_fixture.h"
#include "views/panes/gps_list_view.h"
#include "views/panes/kest_object_tree_view.h"
#include "views/panes/note_text_edit.h"
#include "views/panes/tree_item.h"

namespace kest {
namespace {

// Flattens the menu and its submenus, in order, into the items that can be chosen. A, a separator,
// a submenu with C and D, and a disabled E give A, C, D. A disabled submenu is left out with all
// it holds. `menuChoice` is an index into this list.
std::vector<QAction*> EnabledItems(const QMenu& menu) {
    std::vector<QAction*> items;
    for (QAction* action : menu.actions()) {
        if (action->isSeparator() || !action->isEnabled()) continue;
        if (const auto* submenu = action->menu<QMenu*>())
            std::ranges::copy(EnabledItems(*submenu), std::back_inserter(items));
        else
            items.push_back(action);
    }
    return items;
}

/// Lets each dialog show itself once and leaves it by Escape. Of a menu it picks item `menuChoice`.
struct CancellingPrompts final : PromptService {
    Answer ShowMessage(const MessagePrompt& prompt) override {
        // A command that fails reports it in a message, so each message shown is checked here for
        // that text.
        EXPECT_THAT(prompt.text.toStdString(),
                    testing::Not(testing::HasSubstr("The command could not be completed")));
        return prompt.Answers().back();
    }
    std::optional<FileChoice> ChooseFile(FileMode, const FilePrompt&) override { return {}; }
    std::optional<Path> ChooseFolder(const QString&, const Path&) override { return {}; }
    bool ChoosePrinter(QPrinter&) override { return false; }
    bool ChoosePageSetup(QPrinter&) override { return false; }

    int RunModal(QDialog& dialog) override {
        // reject() is also what QDialog does on Escape.
        return test::Drive([&](test::DialogDriver&) { dialog.reject(); })(dialog);
    }

    QAction* RunMenu(QMenu& menu, const QPoint&) override {
        const std::vector<QAction*> items = EnabledItems(menu);
        // Noted before anything is picked, so that TryEachItem() learns how far to count even when
        // no item is chosen.
        menuSize = items.size();
        // Also covers a menu without enabled items; null is what QMenu::exec() returns when it is
        // closed without a choice.
        if (menuChoice >= menuSize) return nullptr;
        // Item texts may carry their shortcut after a tab. Only the part before it is kept, so the
        // samples need not name the keys.
        tried << items[menuChoice]->text().section('\t', 0, 0);
        // QMenu::exec() likewise both triggers the chosen action and returns it.
        items[menuChoice]->trigger();
        return items[menuChoice];
    }

    // Set by the test and read by RunMenu(), while `menuSize` goes the other way. Where a test
    // leaves it at 0, each menu that comes up gets its first enabled item chosen.
    size_t menuChoice = 0;
    size_t menuSize = 0;
    QStringList tried;
};

class EveryCommandTest : public test::ApplicationTest {
protected:
    /// With a Zephra and the handheld viewer, whose commands are hidden or disabled otherwise.
    void SetUp() override {
        data.Write("PKSETPLM.KSP");
        // A failed assertion in SetUp() keeps the test body from running, so the tests can rely on
        // an open document.
        ASSERT_TRUE(Start(data / "Tutorial.kso", [](CKestPrefs& prefs) {
            prefs.GPSSettings.Receiver = "Halvoren";
            prefs.GPSSettings.ProtocolCode = 100;
        }));
    }

    static std::set<int> AllCommands() {
        std::set<int> commands;
        for (const QAction* action : Frame().Commands().findChildren<QAction*>())
            commands.insert(action->objectName().toInt());
        return commands;
    }

    /// Tries each item of the menu that `open` opens, on the document as it was saved each time.
    /// `sample` is the text of one of them, to show that it is the right menu.
    void TryEachItem(const Path& document, const QString& sample,
                     const std::function<void()>& open) {
        SCOPED_TRACE(sample.toStdString());
        user.menuChoice = 0;
        user.tried.clear();
        // The size of the menu is known only once it has been opened, hence the test at the end. A
        // menu of three items is opened with choices 0, 1 and 2, and the loop ends when the choice
        // becomes 3.
        do {
            // The last item may have changed the document, and opening it again must not stop to
            // ask about saving.
            Doc().SetModifiedFlag(false);
            // Loading replaces the document's objects, so `open` must look up its notes and routes
            // anew each time and keep no pointers from one round to the next.
            ASSERT_TRUE(Doc().OpenDocumentFile(document));
            Settle();
            // If `open` brings up no menu, or a failed assertion leaves it early, this stays 0 and
            // the loop ends instead of going on with the size of the menu before.
            user.menuSize = 0;
            open();
            Settle();
        } while (++user.menuChoice < user.menuSize);
        EXPECT_THAT(user.tried, testing::Contains(sample));
    }

    /// Right-clicks `place` on the map at the most detailed level.
    static void RightClick(CGeoPoint place) {
        // The map must have reached the place before GeoToClient() is asked for its pixel, since
        // that depends on what the map shows.
        Map().GoTo(place, 5);
        Settle();
        Click(Map().GeoToClient(place), Qt::RightButton);
    }

    /// What a right click at `point` of `widget` asks for, where it is not the map.
    static void AskForMenu(QWidget& widget, QPoint point) {
        // `point` is in the coordinates of `widget`, so for the tree, the list and the note editor
        // the callers pass the viewport and not the view around it.
        QContextMenuEvent event(QContextMenuEvent::Mouse, point, widget.mapToGlobal(point));
        QApplication::sendEvent(&widget, &event);
    }

    static CKestObjectTreeView& Tree() { return *Frame().findChild<CKestObjectTreeView*>(); }

    /// The first line of the object tree that `matches`.
    static QTreeWidgetItem* FindLine(const std::function<bool(const CTreeItem&)>& matches) {
        // Goes through the lines from top to bottom, each parent before its children and collapsed
        // ones too. The result is null if none matches.
        for (QTreeWidgetItemIterator line(&Tree()); *line; ++line) {
            if (matches(*CTreeItem::From(*line))) return *line;
        }
        return nullptr;
    }

    CancellingPrompts user;
};

TEST_F(EveryCommandTest, EachCommandOfTheFrameHasAHandlerThatSurvivesBeingCancelled) {
    // Gives the profile commands a profile to work on; the tutorial must have at least one route.
    Frame().FindFeature<CProfileFeature>()->BuildProfile(*Doc().m_rootGroup.m_lstRoutes.front());
    // Held back until the end, because the other commands need the document.
    const std::vector<int> endingTheDocument{kIdFileNew, kIdFileClose};
    std::set<int> untried = AllCommands();
    // Those of the menus, the toolbar, the keys, the status bar and the print button's menu.
    constexpr int kExpected[] = {
        // File
        kIdFileNew, kIdFileOpen, kIdFileClose, kIdFileSave, kIdFileSaveAs, kIdMergeKso, kIdMergeKsg,
        kIdDeleteContents, kIdPageSetup, kIdPrintMap, kIdCopyMap, kIdExportMapToDisk, kIdPrintNotes,
        kIdSheetsByPost, kIdPrintProfile, kIdCopyProfile, kIdSaveProfile, kIdFirstRecentFile,
        kIdAppExit,
        // View
        kIdPreferences, kIdProductSetup, kIdLiveMapUpdates, kId3DView, kIdOverviewMaps,
        kIdContentViewer, kIdNotesView, kIdProfileView, kIdGpsListView, kIdExportArea, kIdGrid,
        kIdMagnifier, kIdShadedRelief, kIdStreetOverlays, kIdReduce25, kIdReduce33, kIdReduce50,
        kIdNormal100, kIdMagnify200, kIdMagnify300, kIdMagnify400, kIdFindPlace,
        kIdCoordinateLocator, kIdLegend, kIdToolbar, kIdStatusBar,
        // Tool
        kIdZoomTool, kIdCenteringTool, kIdTravelingTool, kIdNotesTool, kIdSymbolTool, kIdTextTool,
        kIdRouteTool, kIdCompassTool, kIdWaypointTool,
        // Handhelds
        kIdZephraImportExport, kIdInstallOnPalm, kIdInstallOnPocketPc, kIdImportMapFromHandheld,
        kIdExportMapToHandheld, kIdGpsSettings, kIdGpsImport, kIdGpsExport, kIdShowGpsPosition,
        kIdMarkGpsPosition, kIdSetupTracking, kIdNewGpsWaypoint, kIdNewGpsRoute, kIdCloseRoutes,
        kIdReverseActiveRoute,
        // Info
        kIdHelp, kIdSkillsBooklet, kIdGoToWebsite, kIdWelcome, kIdCheckForUpdates, kIdAbout,
        // The status bar's menu and the print button's
        kIdShowDegMinSec, kIdShowDegMin, kIdShowDegrees, kIdShowUtm, kIdShowNad27, kIdShowNad83,
        kIdExportToPrinter, kIdExportToPda, kIdExportToDisk, kIdExportToClipboard, kIdFlipNorth,
        kIdFlipSouth, kIdFlipEast, kIdFlipWest, kIdScrollToNWCorner, kIdScrollToNECorner,
        kIdScrollToSWCorner, kIdScrollToSECorner,
        // Toolbar and keys only
        kIdGpsOptions, kIdRemoveDuplicates, kIdActivateGpsLog, kIdActivateNetworkLog, kIdNextPane,
        kIdPreviousPane};
    // Checked while the set is still whole. A missing command fails here by number, whereas one
    // that the frame has beyond this list is simply tried with the rest.
    for (const int command : kExpected) EXPECT_TRUE(untried.contains(command)) << command;
    // Never run, as it would end the application under test.
    ASSERT_TRUE(untried.erase(kIdAppExit));
    for (int i = 0; i < static_cast<int>(kMaxRecentFiles); ++i)
        untried.erase(kIdFirstRecentFile + i);
    for (const int command : endingTheDocument) untried.erase(command);

    // Some commands are enabled by others, so this goes round until nothing more can be tried.
    const auto tryCommand = [](int command) {
        SCOPED_TRACE(command);
        // False keeps the command in the set for another round; true takes it out, so each command
        // runs once at most.
        if (!IsEnabled(command)) return false;
        Run(command);
        return true;
    };
    // If command 7 enables command 5, the first round passes over 5 and runs 7, the second runs 5,
    // and a third that removes nothing ends the loop. Each round but the last shrinks the set, so
    // it must end.
    while (std::erase_if(untried, tryCommand) > 0) {
    }
    // What is left here was disabled in every round.
    EXPECT_THAT(untried, testing::IsEmpty());

    // Otherwise a question about saving could come up, and the prompts would give it their last
    // answer instead of letting the command go on.
    Doc().SetModifiedFlag(false);
    for (const int command : endingTheDocument) Run(command);
}

TEST_F(EveryCommandTest, EachItemOfTheMapsMenusSurvivesBeingCancelled) {
    const Path tutorial = data / "Tutorial.kso";
    // A drawn route answers with its editor, and this one runs under the note.
    const auto withoutRoutes = [this](const std::function<CGeoPoint()>& place) {
        // Runs long after withoutRoutes() has returned, so it holds a copy of `place`. It asks for
        // the position only after the document has been loaded again.
        return [this, place] {
            Doc().m_rootGroup.DeleteObjectsByType({.routes = true});
            // The views must hear of the deletion before the click, or they might still answer
            // with a route that is gone.
            Doc().OnObjectsChanged(nullptr, true);
            RightClick(place());
        };
    };
    // FromDegrees() takes the longitude first.
    TryEachItem(tutorial, "&About This Map...",
                withoutRoutes([] { return CGeoPoint::FromDegrees(-95.5, 37); }));
    TryEachItem(tutorial, "&Edit", withoutRoutes([this] {
                    return Doc().m_rootGroup.CollectNotes().front()->GetPosition();
                }));

    // The GPS tool finds a waypoint of the active route, or one of its legs.
    const auto onActiveRoute = [this](bool leg) {
        return [this, leg] {
            CKestGpsRoute& route = *Doc().m_rootGroup.m_lstGpsRoutes.front();
            // The route is made active in each round, since loading the document has replaced the
            // one from the round before.
            Frame().SetActiveGpsRoute(&route);
            Run(kIdWaypointTool);
            const std::vector<CKestWaypoint*> stops = route.GetWaypoints();
            // A leg needs two waypoints. On failure this leaves only the lambda, and TryEachItem()
            // then stops because no menu was opened.
            ASSERT_GE(stops.size(), 2U);
            const CGeoPoint start = stops[0]->GetPosition();
            const CGeoPoint next = stops[1]->GetPosition();
            // The middle of the leg is as far from both waypoints as can be, so the click meets
            // the line and not one of its ends. Adding in 64 bits keeps the sum of two large
            // coordinates from overflowing before it is halved.
            RightClick(
                leg ? CGeoPoint((int64_t{start.x} + next.x) / 2, (int64_t{start.y} + next.y) / 2)
                    : start);
        };
    };
    TryEachItem(tutorial, "&Remove from Active Route", onActiveRoute(false));
    TryEachItem(tutorial, "Build &Profile for Leg", onActiveRoute(true));
}

TEST_F(EveryCommandTest, EachItemOfThePanesMenusSurvivesBeingCancelled) {
    // This one has notes in a folder too.
    const Path parks = data / "National Parks.kso";
    using Line = std::function<bool(const CTreeItem&)>;
    const auto named = [](const char* text) {
        return [text](const CTreeItem& line) { return line.text(0) == text; };
    };
    // Each sample text is paired with the kind of line whose menu holds it. FindLine() takes the
    // first match, so "&Rename" goes to the first folder that lies in another one.
    const std::pair<const char*, Line> lines[] = {
        {"Cu&t All Notes", named("Notes and Photos")},
        {"&Rename",
         [](const CTreeItem& line) { return line.m_folder && line.m_folder->m_pParent; }},
        {"Pr&int...", [](const CTreeItem& line) { return line.m_note != nullptr; }},
        {"New &Route...", named("GPS")},
        {"&Paste Waypoint(s)", named("Waypoints")},
        {"&Paste Route", named("Routes")},
        {"Re&verse Direction", [](const CTreeItem& line) { return line.m_route != nullptr; }},
    };
    for (const auto& [sample, line] : lines) {
        TryEachItem(parks, sample, [&] {
            Run(kIdNotesView);
            // A line under a collapsed parent has no rectangle to click in, so all are opened
            // first.
            Tree().expandAll();
            QTreeWidgetItem* item = FindLine(line);
            ASSERT_TRUE(item);
            // Scrolled into view before its rectangle is taken, so that the point lies inside the
            // viewport.
            Tree().scrollToItem(item);
            AskForMenu(*Tree().viewport(), Tree().visualItemRect(item).center());
        });
    }

    TryEachItem(parks, "&Delete...", [] {
        Run(kIdGpsListView);
        auto& list = *Frame().findChild<CGPSListView*>();
        const QRect row = list.visualRect(list.model()->index(0, 0));
        ASSERT_FALSE(row.isEmpty());
        // The menu event presses no button, so the row is selected by a click of its own first.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, row.center());
        AskForMenu(*list.viewport(), row.center());
    });

    TryEachItem(parks, "&Paste", [this] {
        Tree().SelectNote(Doc().m_rootGroup.CollectNotes().front(), true);
        Settle();
        auto& text = *Frame().findChild<CNoteTextEdit*>();
        text.selectAll();
        // Paste is disabled while the clipboard has nothing to paste, and EnabledItems() would
        // then leave it out. The selection likewise gives Cut and Copy something to act on.
        text.copy();
        AskForMenu(*text.viewport(), text.viewport()->rect().center());
    });

    TryEachItem(parks, "&UTM", [] {
        CKestStatusBar& bar = Frame().GetStatusBar();
        // Sent straight to the bar, so it does not matter which of its fields lies at the centre.
        AskForMenu(bar, bar.rect().center());
    });
}

}  // namespace
}  // namespace kest
