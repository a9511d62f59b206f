#pragma once

#include <QSplitter>
#include <functional>

namespace kest {

/// A splitter with a flat, thin bar. The panes follow a drag when the bar is let go.
class CFlatSplitterWnd : public QSplitter {
public:
    static constexpr int kBarWidth = 5;

    explicit CFlatSplitterWnd(Qt::Orientation orientation, QWidget* parent = nullptr);

    /// Appends a pane and takes it over. It gets the size that it is given, whatever it asks for.
    void AddPane(QWidget* pane);
    /// The user can no longer drag the bar. Call it after adding the panes.
    void LockBar();
    /// Runs `handler` each time the user has moved the bar.
    void OnBarDragged(const std::function<void()>& handler);

protected:
    QSplitterHandle* createHandle() override;
};

}  // namespace kest
