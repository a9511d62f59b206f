/*
 * Lets the user set the size and the vertical exaggeration of the 3D map. The slider and the
 * "Automatic" box together edit the single value m_step, so they are loaded and stored as a pair.
 * Handlers keep the factor text and the enabled state in step with them. WriteBack() saves the
 * values and tells the user when an open 3D view won't show them yet.
 */
#include "shell/prefs/pref_page_3d.h"

#include <algorithm>

#include "platform/services/prompts.h"
#include "prefs/vertical_exaggeration.h"
#include "shell/app/kest_app.h"
#include "shell/dialogs/troubleshooting_3d_dlg.h"
#include "shell/frame/main_frame.h"

namespace kest {
namespace {

constexpr int kLargestSize = 3;
// Shown in place of a stored size outside 0 to kLargestSize; a stored 7, for example, appears as
// 1.
constexpr int kUsualSize = 1;
/// A stored step up to this one means the steepest; one beyond it is taken for damage.
constexpr int kHighestPlausibleStep = 50;

void ShowHowToNavigate() {
    ShowMessage(
        "There are two ways to move around the 3D Map View.\n\n"
        "1. Use the 'Centering Tool' on KEST!'s regular 2D map pane:\n\n"
        "     Left-click to move the viewpoint to that location.\n"
        "     Right-click to look that direction.\n\n"
        "2. Click on the 3D view, then use these keys on your keyboard:\n\n"
        "     Left Arrow = Turn left\n"
        "     Right Arrow = Turn right\n"
        "     Up Arrow = Go forward\n"
        "     Down Arrow = Go backwards\n",
        " How to Navigate in the KEST! 3D Map View", Icon::Information);
}

void ShowHowToPrint() {
    ShowMessage(
        "You can copy a 3D view from KEST! to the clipboard\n"
        "by pressing the 'Print Screen' key on your keyboard.\n\n"
        "Then, choose 'Paste' in an application like 'Paint' or\n"
        "'Word', and print from there.",
        " How to print or export the KEST! 3D Map View", Icon::Information);
}

QSlider* MakeSlider(int id, int min, int max) {
    auto* slider = WithId(id, new QSlider(Qt::Horizontal));
    slider->setRange(min, max);
    // Qt's default page step is 10, which would jump across a short slider; with 1, a click beside
    // the handle moves it by one position.
    slider->setPageStep(1);
    slider->setTickPosition(QSlider::TicksBelow);
    return slider;
}

}  // namespace

CPrefPage3D::CPrefPage3D(CMainFrame& frame)
    : m_frame(frame), m_size(Prefs().ModelSize3d), m_step(std::max(Prefs().Exagerration3d, 0)) {
    QSlider* size = MakeSlider(kIdSize, 0, kLargestSize);
    Bind(
        size,
        [=, this] {
            SetControlValue(*size, m_size < 0 || m_size > kLargestSize ? kUsualSize : m_size);
        },
        [=, this] { m_size = size->value(); });

    SetItems({Group("&Size of 3D Map",
                    Column({Row({"Smaller", Grow(size), "Larger"}),
                            "Note: larger maps require accelerated video hardware to display"})),
              MakeExaggerationGroup(),
              Row({Button(kIdHowToNavigate, "How to &Navigate...", ShowHowToNavigate),
                   Button(kIdHowToPrint, "How to &Print...", ShowHowToPrint),
                   Button(kIdTroubleshooting, "&Troubleshooting Tips...",
                          [this] { CTroubleshooting3dOpenGLDlg(m_frame, window()).DoModal(); }),
                   kStretch})});
    // Connected after SetItems(), so the first filling of the controls does not reach these
    // handlers.
    OnChange({kIdStep}, [this] { ShowFactor(GetValue(kIdStep)); });
    OnChange({kIdAutomatic}, [this] { OnAutomatic(); });
    EnableWhile({kIdStep, kIdFactor, kIdActual, kIdSteeper}, {kIdAutomatic},
                [this] { return !IsChecked(kIdAutomatic); });
}

QWidget* CPrefPage3D::MakeExaggerationGroup() {
    QSlider* step = MakeSlider(kIdStep, 1, kExaggerationSteps);
    auto* automatic =
        WithId(kIdAutomatic,
               new QCheckBox("&Automatic (applies greater exagerration to flatter terrain)"));
    // The check box has no binding of its own. While it is ticked, the slider's position is
    // ignored and kAutomaticExaggeration is stored instead.
    Bind(
        step, [this] { ShowStoredStep(); },
        [=, this] { m_step = automatic->isChecked() ? kAutomaticExaggeration : step->value(); });
    return Group("&Vertical Exagerration",
                 Column({Row({WithId(kIdActual, Label("Actual Terrain")), Grow(step),
                              WithId(kIdSteeper, Label("Steeper Appearance"))}),
                         Row({kStretch, WithId(kIdFactor, Label({})), kStretch}), automatic}));
}

void CPrefPage3D::ShowStoredStep() {
    SetValue(kIdAutomatic, m_step == kAutomaticExaggeration);
    // A step of 60 is above the plausible limit and shows as 1, while one between the slider's
    // maximum and 50 stops at that maximum.
    SetValue(kIdStep, m_step > kHighestPlausibleStep ? 1 : m_step);
    // Reads the step back from the slider, so the factor belongs to the position shown and not to
    // the raw stored step. The call is needed because no change handler is connected yet when the
    // page is first filled.
    ShowFactor(GetValue(kIdStep));
}

void CPrefPage3D::ShowFactor(int step) {
    SetText(kIdFactor, QString("VE Factor: %1x").arg(ExaggerationFactorOf(step)));
}

void CPrefPage3D::OnAutomatic() {
    // The slider goes back before the text is set, so that "auto" replaces any factor written in
    // response to its move. If it was at 1 already, it reports no change, which is why the other
    // branch calls ShowFactor() itself.
    SetValue(kIdStep, 1);
    if (IsChecked(kIdAutomatic))
        SetText(kIdFactor, "VE Factor: auto");
    else
        ShowFactor(1);
}

void CPrefPage3D::WriteBack() {
    // With nothing changed, an OK for the sheet as a whole must not bring up the message below.
    if (m_size == Prefs().ModelSize3d && m_step == Prefs().Exagerration3d) return;
    Prefs().ModelSize3d = m_size;
    Prefs().Exagerration3d = m_step;
    // The notice only makes sense while a 3D area exists; otherwise the next map simply opens with
    // the new values.
    if (!m_frame.GetApp().Has3DArea()) return;
    ShowMessage(
        "These changes will be applied to the next 3D map you open in KEST!.\n"
        "To apply these changes now, please close the 3D view and reopen it.",
        "Next 3D map will use these settings", Icon::Information);
}

}  // namespace kest
