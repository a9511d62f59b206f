/*
 * Places one symbol and one waypoint with the map tools, then deletes only the waypoint through
 * the delete dialog.
 */
#include "prefs/kest_prefs.h"
#include "support/application/application_fixture.h"
#include "views/kest_view.h"

namespace kest::test {
namespace {

using Editing = ApplicationTest;

TEST_F(Editing, TheToolsOpenTheirEditorsAndDeleteContentsTakesTheChosenKinds) {
    ASSERT_TRUE(Start());
    const CKestGroup& objects = Doc().m_rootGroup;
    for (const KestMapTool tool : {KestMapTool::kSymbol, KestMapTool::kWaypoint}) {
        Frame().SelectTool(tool);
        prompts.ExpectDialog(Drive([](DialogDriver& editor) { editor.Ok(); }));
        Click(Map().GetClientRect().CenterPoint());
    }
    ASSERT_EQ(objects.m_lstSymbols.size() + objects.m_lstWaypoints.size(), 2u);

    Prefs().ObjectKillType = 2;
    // Placing the objects may have marked the document as changed; clearing the flag ties the
    // later check to the deletion.
    Doc().SetModifiedFlag(false);
    // OK must remove the waypoint, spare the symbol and leave `ObjectKillType` as it was set.
    prompts.ExpectDialog(Drive([](DialogDriver& dialog) {
        EXPECT_TRUE(dialog.Value(1263) && !dialog.IsEnabled(1265));
        dialog.Check(1170);
        dialog.Ok();
    }));
    Run(kIdDeleteContents);
    EXPECT_TRUE(objects.m_lstWaypoints.empty() && Doc().IsModified());
    EXPECT_EQ(objects.m_lstSymbols.size(), 1u);
    EXPECT_EQ(Prefs().ObjectKillType, 2);
}

}  // namespace
}  // namespace kest::test
