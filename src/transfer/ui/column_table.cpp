/*
 * Shows the first points of a text as a table whose row 0 holds a list per column for choosing its
 * field. ShowText parses the text with the current settings and rebuilds the table; OnChoice
 * writes each choice back to the same settings, which belong to the caller and must outlive the
 * table.
 */
#include "transfer/ui/column_table.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include <QComboBox>
#include <QHeaderView>

#include "platform/ui/controls.h"

namespace kest {
namespace {

constexpr size_t kPreviewRows = 50;
constexpr int kIgnored = static_cast<int>(TextField::Ignored);

// The lists show the fields in this order. "(Ignore)" has to stay first, since index 0 is what
// MakeList falls back to and what OnChoice resets a list to.
constexpr std::pair<TextField, const char*> kFieldNames[] = {
    {TextField::Ignored, "(Ignore)"},
    {TextField::Name, "Name"},
    {TextField::Latitude, "Latitude"},
    {TextField::Longitude, "Longitude"},
    {TextField::UtmZone, "UTM Zone"},
    {TextField::UtmEasting, "Easting"},
    {TextField::UtmNorthing, "Northing"},
    {TextField::ElevationFeet, "Elev. (ft)"},
    {TextField::ElevationMeters, "Elev. (m)"},
    {TextField::Date, "Date"},
    {TextField::Time, "Time"},
    {TextField::Comment, "Comment"},
};

}  // namespace

CColumnTable::CColumnTable(ImportSettings& settings) : m_settings(settings) {
    setEditTriggers(NoEditTriggers);
    setSelectionMode(NoSelection);
    setTabKeyNavigation(false);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollMode(ScrollPerPixel);
    verticalHeader()->hide();
}

void CColumnTable::ShowText(const QString& text) {
    const std::vector<QStringList> rows = PreviewPoints(text, m_settings, kPreviewRows);
    qsizetype columns = 0;
    // Lines can differ in length, so the longest one sets the width, up to the number of columns
    // that the settings can describe.
    for (const QStringList& row : rows) columns = std::max(columns, row.size());
    columns = std::min<qsizetype>(columns, std::ssize(m_settings.Column));
    // Clears choices left from a wider text: with 4 columns, entries 0 to 3 stay and those from 4
    // on become ignored.
    std::fill(m_settings.Column.begin() + columns, m_settings.Column.end(), kIgnored);

    // Dropping the rows first removes the old items and lists; the extra row below is for the new
    // lists.
    setRowCount(0);
    setColumnCount(static_cast<int>(columns));
    setRowCount(static_cast<int>(rows.size()) + 1);
    for (int column = 0; column < columns; ++column) {
        setCellWidget(0, column, MakeList(column));
        for (int row = 1; row < rowCount(); ++row) {
            setItem(row, column, new QTableWidgetItem(rows[row - 1].value(column)));
        }
    }
    resizeColumnsToContents();
}

QWidget* CColumnTable::MakeList(int column) {
    auto* list = WithId(kIdFirstList + column, new QComboBox);
    for (const auto& [field, name] : kFieldNames) list->addItem(name, static_cast<int>(field));
    list->setMaxVisibleItems(list->count());
    // findData gives -1 for a code that is not in the list, which then shows "(Ignore)".
    list->setCurrentIndex(std::max(list->findData(m_settings.Column[column]), 0));
    OnUserChange(*list, [=, this] { OnChoice(column, list->currentData().toInt()); });
    return list;
}

void CColumnTable::OnChoice(int column, int code) {
    // A value comes from one column only.
    for (int other = 0; other < columnCount(); ++other) {
        if (other == column || m_settings.Column[other] != code) continue;
        // Choosing Latitude (402) for column 2 while column 0 holds it sets column 0 to 400,
        // ignored.
        m_settings.Column[other] = kIgnored;
        SetControlValue(*cellWidget(0, other), 0);
    }
    m_settings.Column[column] = code;
}

}  // namespace kest
