/*
 * Two dialogs for editing a name within the limits of a GPS receiver, built on a shared base that
 * makes the name row and the group of limits. The base constructor only stores its arguments, and
 * each derived constructor then lays out the controls from them. What differs is the Limit passed
 * down: the control's id, the lowest length allowed and the preference to fall back on. OnOK
 * judges the limits themselves and leaves the name to the caller.
 */
#include "document/ui/gps_name_dlgs.h"

#include "prefs/kest_prefs.h"

namespace kest {
namespace {

enum Id {
    kIdName = 1027,
    kIdMaxWaypointChars = 1039,
    kIdAcceptedChars = 1040,
    kIdSuggest = 1041,
    kIdGpsSetup = 1042,
    kIdMaxRouteChars = 1044,
    kIdShowEditor = 1073,
};

constexpr int kHighestLimit = 999;
constexpr int kMaxAcceptedChars = 256;
constexpr int kAcceptedCharsLines = 4;

void MakeReadOnly(QWidget& control) {
    // Set by property name because the line edit and the multi-line edit share no class with a
    // setReadOnly, yet both have this property.
    control.setProperty("readOnly", true);
    // Takes the control out of the tab order, while its text can still be clicked, selected and
    // copied.
    control.setFocusPolicy(Qt::ClickFocus);
    QPalette palette;
    palette.setBrush(QPalette::Base, palette.window());
    control.setPalette(palette);
}

}  // namespace

CGpsNameDlg::CGpsNameDlg(const QString& caption, const GpsNameForm& form, const Limit& limit,
                         const std::function<void()>& showGpsSetup)
    : Dialog(caption), m_form(form), m_limit(limit), m_showGpsSetup(showGpsSetup) {}

QLayout* CGpsNameDlg::MakeNameRow() {
    return Row({"Name", Grow(TextEdit(kIdName, m_form.name)),
                Button(kIdSuggest, "Suggest a Name", [this] { Suggest(); })});
}

QGroupBox* CGpsNameDlg::MakeLimitsGroup() {
    QPlainTextEdit* accepted = MultilineEdit(kIdAcceptedChars, m_form.acceptedChars);
    // The accepted characters form one long run with few places to break at, so wrapping by words
    // wouldn't do.
    accepted->setWordWrapMode(QTextOption::WrapAnywhere);
    accepted->setFixedHeight(kAcceptedCharsLines * fontMetrics().lineSpacing());
    MakeReadOnly(*accepted);
    QLineEdit* maxChars = IntEdit(m_limit.id, m_form.maxChars, m_limit.lowest, kHighestLimit);
    MakeReadOnly(*maxChars);
    QPushButton* setup = Button(kIdGpsSetup, "Change GPS Setup...", [this] { ChangeGpsSetup(); });
    // Calling an empty std::function throws, so ChangeGpsSetup must stay out of reach without a
    // handler.
    setup->setEnabled(m_showGpsSetup != nullptr);
    return Group("Receiver Limits (from KEST!'s GPS Setup Preference Screen)",
                 Column({"Accepted characters:", accepted,
                         Row({"Maximum number of characters:", maxChars, kStretch, setup})}));
}

void CGpsNameDlg::OnInitDialog() { FocusControl(*Control(kIdName)); }

// Replaces whatever was typed, then returns the focus to the name so that the suggestion can be
// edited further.
void CGpsNameDlg::Suggest() {
    SetText(kIdName, m_form.suggestion);
    FocusControl(*Control(kIdName));
}

bool CGpsNameDlg::OnOK() {
    // The exchange passes over read-only controls, but no name could satisfy such a set-up.
    if (m_form.acceptedChars.size() > kMaxAcceptedChars) {
        return Refuse(kIdAcceptedChars,
                      QString("Please enter no more than %1 characters.").arg(kMaxAcceptedChars));
    }
    // The lowest limit depends on the dialog: a maximum of 0 is refused for waypoints, whose
    // lowest is 1, but passes for routes, whose lowest is 0. Both refuse 1000.
    if (m_form.maxChars < m_limit.lowest || m_form.maxChars > kHighestLimit) {
        return Refuse(m_limit.id, QString("Please enter an integer between %1 and %2.")
                                      .arg(m_limit.lowest)
                                      .arg(kHighestLimit));
    }
    return true;
}

void CGpsNameDlg::ChangeGpsSetup() {
    // Has to finish before the limits are read below, so that changes made there show up at once.
    m_showGpsSetup();
    const GpsNameLimits now =
        m_form.limits ? m_form.limits()
                      : GpsNameLimits{Prefs().GPSSettings.AcceptedChars, m_limit.preference};
    // Both the form and the controls need the new values: OnOK tests the form, and the read-only
    // controls are not read back into it.
    m_form.acceptedChars = now.acceptedChars;
    m_form.maxChars = now.maxChars;
    SetText(kIdAcceptedChars, m_form.acceptedChars);
    SetText(m_limit.id, QString::number(m_form.maxChars));
}

// The base is handed the form before the body runs, so MakeNameRow and MakeLimitsGroup can already
// take their values from m_form.
CInvalidWaypointNameDlg::CInvalidWaypointNameDlg(const GpsNameForm& form,
                                                 const std::function<void()>& showGpsSetup)
    : CGpsNameDlg("KEST! Warning: Invalid Waypoint Name!", form,
                  {kIdMaxWaypointChars, 1, Prefs().GPSSettings.MaxWaypointChars}, showGpsSetup) {
    SetContent(Column({Paragraph("The name of this waypoint is too long and/or has characters that "
                                 "cannot be accepted by a GPS receiver. Please revise it:"),
                       MakeNameRow(), MakeLimitsGroup(), kStretch}));
}

// Unlike the waypoint dialog, this one allows a maximum of 0 characters and tells the user that
// the name may stay blank.
CGpsRouteNameDlg::CGpsRouteNameDlg(const GpsNameForm& form,
                                   const std::function<void()>& showGpsSetup)
    : CGpsNameDlg("KEST! GPS Route Name Editor", form,
                  {kIdMaxRouteChars, 0, Prefs().GPSSettings.MaxRouteChars}, showGpsSetup) {
    SetContent(Column(
        {MakeNameRow(),
         Paragraph(
             "Note:\nLeave the 'Name' field blank to have KEST! automatically update the name "
             "for you. The name will then be 'A to B', where A is the name of the start "
             "waypoint and B is the destination."),
         MakeLimitsGroup(),
         CheckBox(kIdShowEditor, "Show this editor each time a new route is created",
                  m_form.showEditor),
         kStretch}));
}

}  // namespace kest
