#include "companions/renderprobe/main_frame.h"

#include <QMenuBar>

#include "platform/services/prompts.h"

static void LoadRenderprobeResources() { Q_INIT_RESOURCE(renderprobe); }

namespace kest::renderprobe {

CMainFrame::CMainFrame() {
    LoadRenderprobeResources();
    setWindowTitle("Renderprobe");
    setWindowIcon(QIcon(":/renderprobe/icon.svg"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(200, 80);
    menuBar()->addMenu("&Help")->addAction("&About Renderprobe...", [] {
        ShowMessage("KEST! OpenGL Configuration Version 1.0", "About Renderprobe");
    });
}

}  // namespace kest::renderprobe
