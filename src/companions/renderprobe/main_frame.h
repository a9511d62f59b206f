#pragma once

#include <QMainWindow>

namespace kest::renderprobe {

/// The small window that stands for the probe while it runs.
class CMainFrame final : public QMainWindow {
public:
    CMainFrame();
};

}  // namespace kest::renderprobe
