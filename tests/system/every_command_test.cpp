// A user who tries everything on the tutorial map and cancels whatever comes up.

#include <gmock/gmock.h>

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <set>

#include "document/objects/kest_note.h"
#include "document/objects/kest_route.h"
#include "platform/services/recent_files.h"
#include "shell/frame/command_ids.h"
#include "shell/profiles/profile_feature.h"
#include "support/application/application_fixture.h"

namespace kest {
namespace {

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
        EXPECT_THAT(prompt.text.toStdString(),
                    testing::Not(testing::HasSubstr("The command could not be completed")));
        return prompt.Answers().back();
    }
    std::optional<FileChoice> ChooseFile(FileMode, const FilePrompt&) override { return {}; }
    std::optional<Path> ChooseFolder(const QString&, const Path&) override { return {}; }
    bool ChoosePrinter(QPrinter&) override { return false; }
    bool ChoosePageSetup(QPrinter&) override { return false; }

    int RunModal(QDialog& dialog) override {
        return test::Drive([&](test::DialogDriver&) { dialog.reject(); })(dialog);
    }

    QAction* RunMenu(QMenu& menu, const QPoint&) override {
        const std::vector<QAction*> items = EnabledItems(menu);
        menuSize = items.size();
        if (menuChoice >= menuSize) return nullptr;
        items[menuChoice]->trigger();
        return items[menuChoice];
    }

    size_t menuChoice = 0;
    size_t menuSize = 0;
};

class EveryCommandTest : public test::ApplicationTest {
protected:
    /// With a Zephra and the handheld viewer, whose commands are hidden or disabled otherwise.
    void SetUp() override {
        data.Write("PKSETPLM.KSP");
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

    /// Tries each item of the menu that opens over `place`.
    void TryMenuAt(CGeoPoint place) {
        user.menuChoice = user.menuSize = 0;
        do {
            Map().GoTo(place, 5);
            Settle();
            Click(Map().GeoToClient(place), Qt::RightButton);
        } while (++user.menuChoice < user.menuSize);
        EXPECT_GT(user.menuSize, 0);
    }

    CancellingPrompts user;
};

TEST_F(EveryCommandTest, EachCommandOfTheFrameHasAHandlerThatSurvivesBeingCancelled) {
    Frame().FindFeature<CProfileFeature>()->BuildProfile(*Doc().m_rootGroup.m_lstRoutes.front());
    const std::vector<int> endingTheDocument{kIdFileNew, kIdFileClose};
    std::set<int> untried = AllCommands();
    ASSERT_TRUE(untried.erase(kIdAppExit));
    for (int i = 0; i < static_cast<int>(kMaxRecentFiles); ++i)
        untried.erase(kIdFirstRecentFile + i);
    for (const int command : endingTheDocument) untried.erase(command);

    // Some commands are enabled by others, so this goes round until nothing more can be tried.
    const auto tryCommand = [](int command) {
        SCOPED_TRACE(command);
        if (!IsEnabled(command)) return false;
        Run(command);
        return true;
    };
    while (std::erase_if(untried, tryCommand) > 0) {
    }
    EXPECT_THAT(untried, testing::IsEmpty());

    Doc().SetModifiedFlag(false);
    for (const int command : endingTheDocument) Run(command);
}

TEST_F(EveryCommandTest, EachItemOfTheMapsMenusSurvivesBeingCancelled) {
    CKestGroup& objects = Doc().m_rootGroup;
    // A drawn route answers with its editor, and this one runs under the note and the waypoint.
    objects.DeleteObjectsByType({.routes = true});
    Doc().OnObjectsChanged(nullptr, true);

    TryMenuAt(CGeoPoint::FromDegrees(-95.5, 37));
    TryMenuAt(objects.CollectNotes().front()->GetPosition());
    TryMenuAt(objects.GetObjects(KestObjectType::Waypoint).front()->GetPosition());
}

}  // namespace
}  // namespace kest
