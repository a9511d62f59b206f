#pragma once

#include <QEvent>
#include <QWidget>
#include <functional>

namespace kest::test {

/// Calls back before each paint of a widget.
class PaintSpy : public QObject {
public:
    PaintSpy(QWidget& widget, std::function<void()> onPaint) : m_onPaint(std::move(onPaint)) {
        widget.installEventFilter(this);
    }

private:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) m_onPaint();
        return false;
    }

    std::function<void()> m_onPaint;
};

}  // namespace kest::test
