#pragma once

#include <QTableWidget>

#include "transfer/text/delimited_text.h"

namespace kest {

/// The first points of a text in columns, with a list above each that says what it holds. A choice
/// goes into the settings at once.
class CColumnTable final : public QTableWidget {
public:
    /// The id of a column's list is this plus its index.
    static constexpr int kIdFirstList = 1400;

    explicit CColumnTable(ImportSettings& settings);

    /// Columns that the text lacks become ignored.
    void ShowText(const QString& text);

private:
    QWidget* MakeList(int column);
    void OnChoice(int column, int code);

    ImportSettings& m_settings;
};

}  // namespace kest
