/*
 * Shows fixed advice on OpenGL in three groups, with buttons that act through the main frame. One
 * asks the terrain feature for its configuration report and falls back to a warning; the other two
 * open web pages. The dialog edits no settings, so it has nothing to hand back to its caller.
 */
#include "shell/dialogs/troubleshooting_3d_dlg.h"

#include "platform/base/publisher.h"
#include "platform/services/prompts.h"
#include "shell/frame/main_frame.h"
#include "shell/terrain/terrain_feature.h"

namespace kest {
namespace {

// Passed to the first paragraph alone; the others use Paragraph's default width.
constexpr int kColumns = 90;

}  // namespace

// The frame is kept by reference and used when a button is clicked, so it must outlive the dialog.
CTroubleshooting3dOpenGLDlg::CTroubleshooting3dOpenGLDlg(CMainFrame& frame, QWidget* parent)
    : Dialog("Troubleshooting Tips for 3D", parent), m_frame(frame) {
    QWidget* requirements = Group(
        "Minimum System Requirements",
        Paragraph("KEST!’s 3D map view uses a 3D technology called ‘OpenGL’.  A (slower) software "
                  "only version is a standard feature of your Windows operating system.; a faster "
                  "version is installed when you install the drivers for your video adapter. You "
                  "must also set your monitor to display in 24 or 32 bit color (i.e. thousands or "
                  "millions of colors).",
                  kColumns));
    QWidget* adapter = Group(
        "About Your Video Adapter",
        Column(
            {Paragraph("Click on the 'View OpenGL Configuration' button to get details about your "
                       "current OpenGL video driver."),
             Row({Button(kIdConfiguration, "View OpenGL Configuration",
                         [this] { OnViewConfiguration(); }),
                  kStretch}),
             Paragraph("The OpenGL version must be 1.1 or later; the current latest version is "
                       "1.5.  The latest version is usually available by downloading from the "
                       "video card manufacturer.")}));
    QWidget* driver = Group(
        "Installing the Latest Driver for Your Video Adapter",
        Column(
            {Paragraph("Although the video adapter itself is hardware, it uses software (called a "
                       "‘driver’) to work properly."),
             Paragraph("Most driver updates are freely available for download. If your video "
                       "adapter meets the system requirements stated above, then updating its "
                       "video driver will likely fix OpenGL related problems."),
             Paragraph("To display the version of OpenGL used by the video adapter, run the "
                       "‘OpenGL Diagnostic Tool’ (see previous section). Search online for updates "
                       "to your video adapter, or use one of the following web sites to assist "
                       "you:"),
             Row({WebButton(kIdUpdateSite, "Microsoft Windows Update website", SystemUpdatePage()),
                  WebButton(kIdMakersSite, "Website with contact info for most manufacturers",
                            HardwareMakersPage()),
                  kStretch})}));
    // Only kOk is asked for, as there is nothing to cancel.
    SetContent(Column({requirements, adapter, driver}), kOk);
}

QWidget* CTroubleshooting3dOpenGLDlg::WebButton(int id, const QString& text,
                                                const std::string& address) {
    // The address is captured by value because the click comes long after this call has returned.
    // The parameter is a reference and may be bound to a temporary of the caller, so a captured
    // reference could dangle by then.
    return Button(id, text, [=, this] { m_frame.OpenURL(QString::fromStdString(address)); });
}

void CTroubleshooting3dOpenGLDlg::OnViewConfiguration() {
    // A true result ends the matter here; otherwise the user is told to open the 3D view once
    // before asking for the configuration.
    if (m_frame.FindFeature<CTerrainFeature>()->ShowConfigReport()) return;
    ShowWarning(
        "KEST! 3D is not configured.\n\nPlease try using 3D mode (click the 3D toolbar icon) "
        "first\nbefore trying to get the configuration.\n",
        "KEST! 3D Not Configured.");
}

}  // namespace kest
