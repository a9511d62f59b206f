#include "install/ui/state_maps_dlg.h"

#include <QPainter>
#include <QSvgRenderer>

// The linker drops the resources of a static library unless they are named, outside any namespace.
static void LinkInstallResources() { Q_INIT_RESOURCE(install); }

namespace kest {
namespace {

constexpr QSize kPictureSize(640, 480);
constexpr QRect kLearnMoreArea(520, 343, 89, 50);
constexpr QRect kBackArea(520, 402, 89, 46);

/// Lies over a button that is painted in the picture, and shows only the keyboard focus.
class CPictureButton : public QPushButton {
public:
    CPictureButton(int id, const QString& text, const QRect& area, QWidget* parent)
        : QPushButton(text, parent) {
        WithId(id, this)->setGeometry(area);
        setCursor(Qt::PointingHandCursor);
    }

private:
    void paintEvent(QPaintEvent*) override {
        if (!hasFocus()) return;
        QPainter painter(this);
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(4, 4, -5, -5));
    }
};

}  // namespace

CStateMapsDlg::CStateMapsDlg(QWidget* parent) : Dialog("KEST! State Series", parent) {
    LinkInstallResources();
    SetContent(kStretch, kNoButtons);
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
    setFixedSize(kPictureSize);
    connect(new CPictureButton(kIdOk, "&Learn More", kLearnMoreArea, this), &QPushButton::clicked,
            this, &Dialog::accept);
    connect(new CPictureButton(kIdCancel, "&Back", kBackArea, this), &QPushButton::clicked, this,
            &Dialog::reject);
}

void CStateMapsDlg::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QSvgRenderer(QString(":/install/state_maps.svg")).render(&painter, rect());
}

}  // namespace kest
