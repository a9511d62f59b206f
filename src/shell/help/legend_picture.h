#pragma once

#include <QWidget>

#include "mapdata/map_image.h"
#include "platform/base/types.h"

namespace kest {

/// One category of the legend: a grid of symbols, of which the one under the mouse is framed and
/// named.
class CLegendPicture final : public QWidget {
public:
    static constexpr int kCells = 15;
    /// Where the picture lies in the widget.
    static constexpr QPoint kOrigin{54, 14};

    CLegendPicture();

    /// Only the cells that have a name are shown, row by row.
    void Load(const Path& picture, const QStringList& names);
    /// Empty when the mouse is over no symbol.
    QString GetHotName() const { return m_names.value(m_hotCell); }

private:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent*) override { SetHotCell(-1); }
    void SetHotCell(int cell);

    CMapImage m_image;
    QStringList m_names;
    int m_hotCell = -1;
};

}  // namespace kest
