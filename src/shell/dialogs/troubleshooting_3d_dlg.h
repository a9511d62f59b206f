#pragma once

#include <string>

#include "platform/ui/dialog.h"

namespace kest {

class CMainFrame;

/// Advice for a 3D view that is slow or does not open.
class CTroubleshooting3dOpenGLDlg final : public Dialog {
public:
    enum ControlId { kIdUpdateSite = 1535, kIdMakersSite = 1537, kIdConfiguration = 1549 };

    explicit CTroubleshooting3dOpenGLDlg(CMainFrame& frame, QWidget* parent = nullptr);

private:
    void OnViewConfiguration();
    QWidget* WebButton(int id, const QString& text, const std::string& address);

    CMainFrame& m_frame;
};

}  // namespace kest
