/*
 * Builds a small fixed window with a one-line note and a Help menu, all in the constructor; it
 * holds no state and takes no part in the probing.
 */
#include "companions/renderprobe/main_frame.h"

#include <QLabel>
#include <QLayout>
#include <QMenuBar>

#include "platform/services/prompts.h"

// Stays outside the namespace, as Q_INIT_RESOURCE requires. It has to run before the icon is
// loaded from the resource path.
static void LoadRenderprobeResources() { Q_INIT_RESOURCE(renderprobe); }

namespace kest::renderprobe {

CMainFrame::CMainFrame() {
    LoadRenderprobeResources();
    setWindowTitle("Renderprobe");
    setWindowIcon(QIcon(":/renderprobe/icon.svg"));
    // CustomizeWindowHint turns off the default title bar buttons, so only those named here are
    // asked for: no minimize or maximize.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* note = new QLabel("Trying OpenGL on this display...");
    note->setAlignment(Qt::AlignCenter);
    note->setMargin(12);
    setCentralWidget(note);
    // No sizing border: the window keeps the size of its contents.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    menuBar()->addMenu("&Help")->addAction("&About Renderprobe...", [] {
        ShowMessage("KEST! OpenGL Configuration Version 1.0", "About Renderprobe");
    });
}

}  // namespace kest::renderprobe
