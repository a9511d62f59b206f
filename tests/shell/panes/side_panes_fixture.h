/*
 * Starts the program with its side pane open and gives tests short ways to reach the pane's views
 * and work the object tree. Items are addressed by their visible text: Reveal finds one and
 * scrolls to it, and the click and menu helpers aim at the rectangle it returns. Prompts and menu
 * choices are scripted before the action that raises them.
 */
#pragma once

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QTest>

#include "prefs/kest_prefs.h"
#include "shell/panes/side_panes_feature.h"
#include "support/application/application_fixture.h"
#include "views/panes/gps_list_view.h"
#include "views/panes/kest_object_tree_view.h"
#include "views/panes/note_edit_view.h"

namespace kest::test {

/// The running program with its side pane open.
class SidePanesTest : public ApplicationTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(Start());
        // The clipboard outlives a single test, and text left by an earlier one would give Paste
        // something to read.
        QApplication::clipboard()->clear();
        Frame().Panes().ShowSidePane(true);
        Settle();
    }

    // Looked up in the running frame on each call, so this and the accessors built on it work only
    // after SetUp.
    static CSidePanesFeature& Feature() { return *Frame().FindFeature<CSidePanesFeature>(); }
    static CKestObjectTreeView& Tree() { return Feature().GetObjectTree(); }
    static CGPSListView& List() { return Feature().GetGpsList(); }
    static DialogDriver Editor() { return DialogDriver(Feature().GetNoteEditor()); }
    CKestGroup& Root() const { return Doc().m_rootGroup; }

    static CGeoPoint MapCenter() { return Map().ClientToGeo(Map().GetClientRect().CenterPoint()); }

    // Puts the note at the middle of the map, in the root group if no folder is given. The folder
    // owns it; the pointer is for looking and changing.
    CKestNote* AddNote(const QString& text, CKestGroup* folder = nullptr) const {
        CKestNote* note =
            (folder ? folder : &Root())->AddNote(std::make_unique<CKestNote>(MapCenter(), text));
        AnnounceNotesChanged();
        return note;
    }

    /// Scrolls to the tree's item with this text, and returns where it is.
    static QRect Reveal(const QString& text) {
        // Of several items with the same text the first is taken, so tests give their objects
        // distinct names. A missing item throws instead of yielding an empty rectangle that a
        // click would miss with.
        const auto items = Tree().findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        if (items.empty()) throw std::runtime_error("The tree lacks " + text.toStdString());
        Tree().scrollToItem(items.front());
        // Asked for after scrolling, since the rectangle is relative to the viewport and moves
        // with it.
        return Tree().visualItemRect(items.front());
    }

    static void ClickItem(const QString& text) {
        QTest::mouseClick(Tree().viewport(), Qt::LeftButton, {}, Reveal(text).center());
        Settle();
    }

    static QString SelectedItem() {
        const auto items = Tree().selectedItems();
        // The placeholder matches no item's name in these tests, so a comparison fails readably
        // when nothing or too much is selected.
        return items.size() == 1 ? items.front()->text(0) : QString("(none or several)");
    }

    /// Opens the context menu there. The test has scripted what is picked.
    static void RightClick(QAbstractScrollArea& pane, QPoint point) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, point,
                                pane.viewport()->mapToGlobal(point));
        QApplication::sendEvent(pane.viewport(), &event);
        Settle();
    }

    /// Picks `command` from the menu of a tree item, and answers the question that follows.
    void RunOnItem(const QString& item, const QString& command, const QString& question = {},
                   Answer answer = Answer::Ok) {
        // Scripted in the order they appear, menu first, and before the click, because sendEvent
        // delivers the event at once.
        prompts.ExpectMenu(PickMenuItem(command));
        if (!question.isEmpty()) prompts.Expect(question, answer);
        RightClick(Tree(), Reveal(item).center());
    }
};

}  // namespace kest::test
