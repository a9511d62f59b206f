#pragma once

#include <QWidget>

namespace kest {

/// The side pane's lower half while it has nothing to show.
class CEmptyView final : public QWidget {
public:
    explicit CEmptyView(QWidget* parent = nullptr) : QWidget(parent) {
        setBackgroundRole(QPalette::Base);
        setAutoFillBackground(true);
    }
};

}  // namespace kest
