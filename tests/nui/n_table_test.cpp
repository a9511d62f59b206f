/*
 * Drives a table and a tree widget with simulated mouse and keyboard input and checks what their
 * data objects report afterwards. The table fixture fills rows through the data object, shows the
 * widget, and reads results back through the Qt model or the data object's getters, so both sides
 * of the pair are covered. The tree tests hang items on a data object and check selection,
 * expansion, and what is left of the items once their rows or the whole widget are gone. Clicks
 * are aimed at positions taken from the live widget, so it has to be shown first.
 */
#include "nui/n_table.h"

#include <gmock/gmock.h>

#include <QHeaderView>
#include <QTest>
#include <random>

#include "nui/n_tree.h"

namespace kest {
namespace {

using testing::ElementsAre;

class NTableTest : public testing::Test {
protected:
    // Column 2 gets no compare function on purpose: the header test needs one column that does not
    // sort.
    NTableTest() {
        m_table.SetData(&m_data);
        m_data.SetCompareFunction(0, TextLess);
        m_data.SetCompareFunction(1, NumberLess);
        // The numbers tell the two orders apart. Compared as numbers they run 9, 10, 200 ft (c, b,
        // A), while as text they would run 10, 200 ft, 9 (b, A, c).
        for (const auto& [name, number] : {std::pair{"b", "10"}, {"A", "200 ft"}, {"c", "9"}})
            AddRow(name, number);
        m_data.Refresh();
        m_table.resize(400, 200);
        m_table.show();
    }

    void AddRow(const QString& name, const QString& number) {
        const int row = m_data.GetRowCount();
        m_data.InsertRow(row);
        m_data.SetItemText(row, 0, name);
        m_data.SetItemText(row, 1, number);
    }

    // Returns the first column as the table shows it afterwards.
    std::string ClickHeader(int column) {
        QHeaderView* header = m_table.header();
        // The click lands 30 pixels into the section, clear of its edge, where the header would
        // take a press as the start of a resize.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          {header->sectionPosition(column) + 30, 5});
        std::string names;
        for (int row = 0; row < m_data.GetRowCount(); ++row)
            names += m_table.model()->index(row, 0).data().toString().toStdString();
        return names;
    }

    void ClickRow(int row, Qt::KeyboardModifiers keys = {}) {
        QTest::mouseClick(m_table.viewport(), Qt::LeftButton, keys,
                          m_table.visualRect(m_data.index(row, 0)).center());
    }

    NTable m_table;
    // Declared after the table because it is built from the table's address; it is therefore
    // destroyed before it.
    NTableData m_data{&m_table, 3};
};

TEST_F(NTableTest, AClickOnAHeaderSortsAndASecondReverses) {
    const auto arrow = [&] {
        return std::pair(m_table.header()->sortIndicatorSection(),
                         m_table.header()->sortIndicatorOrder());
    };
    EXPECT_EQ(arrow().first, -1);
    EXPECT_EQ(ClickHeader(0), "Abc");
    EXPECT_EQ(ClickHeader(0), "cbA");
    // The click is remembered as the sort column, but rows and arrow stay as column 0 left them.
    EXPECT_EQ(ClickHeader(2), "cbA");
    EXPECT_EQ(m_data.GetSortColumn(), 2);
    EXPECT_EQ(arrow(), std::pair(0, Qt::DescendingOrder)) << "column 2 does not sort";
    // Column 2 was clicked in between, so column 0 starts ascending again instead of reversing
    // once more.
    EXPECT_EQ(ClickHeader(0), "Abc");
    EXPECT_EQ(ClickHeader(1), "cbA");
    EXPECT_EQ(arrow(), std::pair(1, Qt::AscendingOrder));
}

TEST_F(NTableTest, SortsManyRowsWithEqualCells) {
    m_data.DeleteAllRows();
    std::mt19937 random(1);
    // 300 rows share at most 40 values, so equal cells are certain, and the fixed seed repeats the
    // same rows in every run.
    for (int i = 0; i < 300; ++i) AddRow({}, QString::number(random() % 40));
    for (const auto direction : {NTableData::kAscending, NTableData::kDescending}) {
        m_data.Sort(1, direction);
        std::vector<int> numbers;
        // Relies on kDescending being zero: those numbers are negated, so 39, 38, 38 becomes -39,
        // -38, -38 and one is_sorted check serves both directions.
        for (int row = 0; row < 300; ++row)
            numbers.push_back(m_data.GetItemText(row, 1).toInt() * (direction ? 1 : -1));
        EXPECT_TRUE(std::ranges::is_sorted(numbers));
    }
    EXPECT_TRUE(m_table.updatesEnabled());
}

TEST_F(NTableTest, ReportsTheRowsThatTheUserSelects) {
    int notices = 0;
    m_data.SetListener([&](NTableData&, int) { ++notices; });
    ClickRow(2);
    ClickRow(0, Qt::ControlModifier);
    // Rows come back in ascending order, although row 2 was clicked before row 0.
    EXPECT_THAT(m_data.GetSelectedRows(), ElementsAre(0, 2));
    EXPECT_EQ(m_data.GetFocusedRow(), 0);
    m_data.ClearSelection();
    // The two clicks were announced; clearing the selection from code was not.
    EXPECT_EQ(notices, 2);

    m_data.SetSingleSelection(true);
    ClickRow(1);
    // Rows 7 and -1 do not exist and are ignored, so just row 1, the selected one, goes. Inserting
    // at 9 is ignored too, which leaves 3 - 1 = 2 rows.
    for (const int row : {7, -1, 1}) m_data.DeleteRow(row);
    m_data.InsertRow(9);
    EXPECT_EQ(m_data.GetRowCount(), 2);
    EXPECT_EQ(m_data.GetSelectedCount(), 0);
    EXPECT_EQ(m_data.GetItemText(5, 0), "");
    EXPECT_EQ(notices, 3);
}

TEST(NTree, ItemsMayRefuseSelectionAndExpansion) {
    NTree tree;
    NTreeData data(&tree);
    tree.SetData(&data);
    NTreeItem open(&data, nullptr, "open"), locked(&data, nullptr, "locked");
    NTreeItem child(&data, &open, "child"), secret(&data, &locked, "secret");
    locked.SetSelectable(false);
    locked.SetExpandable(false);
    std::vector<NTreeItem*> heard;
    data.SetListener([&](NTreeData& source, int) { heard.push_back(source.GetSelection()); });
    tree.show();

    for (int row = 0; row < 2; ++row) {
        const QRect text = tree.visualItemRect(tree.topLevelItem(row));
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, text.center());
        // Half way between the viewport's edge and the text lies the expand arrow, so this click
        // tries to open the item.
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {},
                          {text.left() / 2, text.center().y()});
        EXPECT_EQ(tree.topLevelItem(row)->isExpanded(), row == 0);
    }
    // End would move to the last row, the locked one; the selection has to stay where it is
    // without a further notice.
    QTest::keyClick(&tree, Qt::Key_End);
    EXPECT_THAT(heard, ElementsAre(&open));
    EXPECT_EQ(data.GetSelection(), &open);
    EXPECT_TRUE(tree.topLevelItem(0)->isSelected());
    // The listener refers to heard, which is destroyed before the items and the data, so it is
    // removed while heard still exists.
    data.SetListener({});
}

TEST(NTree, ItemsOutliveTheirRows) {
    auto tree = std::make_unique<NTree>();
    NTreeData data(tree.get());
    NTreeItem top(&data, nullptr, "top"), a(&data, &top, "Alpha"), b(&data, &top, "b"),
        below(&data, &a, "below");
    EXPECT_EQ(top.FindChild("ALPHA"), &a);
    // A grandchild does not count as a child and yields -1.
    EXPECT_EQ(top.DeleteChild(&below), -1);
    EXPECT_EQ(top.DeleteChild(&a), 0);
    EXPECT_THAT(top.GetChildren(), ElementsAre(&b));
    // Deleting a took the row of below with it, yet the item object lives on and answers with
    // empty text.
    EXPECT_EQ(below.GetText(), "");
    // The widget goes first here; calls on the surviving items must then do nothing or find
    // nothing.
    tree.reset();
    top.Expand();
    EXPECT_EQ(top.FindChild("b"), nullptr);
}

}  // namespace
}  // namespace kest
