/*
 * Puts a form into a fixed toolbar at a frame's edge and then fills its controls.
 */
#include "views/frame/kest_dialog_bar.h"

#include <QMainWindow>
#include <QToolBar>

namespace kest {

bool CKestDialogBar::Create(QMainWindow& frame, Qt::ToolBarArea edge) {
    // The frame owns the toolbar, which in turn owns this bar.
    auto* dock = new QToolBar(&frame);
    dock->setMovable(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    dock->addWidget(this);
    frame.addToolBar(edge, dock);
    return OnInitDialogBar();
}

bool CKestDialogBar::OnInitDialogBar() {
    UpdateControls();
    return true;
}

}  // namespace kest
