/*
 * Supplies the common frame of both wizards and the error handling around their pages. QWizard
 * calls initializePage and validatePage, which wrap the derived page's OnEnter and OnLeave and
 * move values between fields and controls.
 */
#include "handheld/palmbridge/wizard/wizard_page.h"

#include <QIcon>
#include <algorithm>

#include "handheld/palmbridge/errors.h"

namespace kest::palmbridge {
namespace {

constexpr int kIdHeadline = 5004;
constexpr int kWizardWidth = 620;
constexpr int kIconSize = 48;
constexpr int kHeadlinePoints = 14;

}  // namespace

Wizard::Wizard(Text caption, const QString& iconFile, const QString& purpose, QWidget* parent)
    : QWizard(parent) {
    const QPixmap icon = QIcon(iconFile).pixmap(kIconSize);
    // Must come before the headline, which takes its text from windowTitle().
    setWindowTitle(FormatText(caption));
    setWizardStyle(ClassicStyle);
    setOption(NoBackButtonOnStartPage);
    setPixmap(LogoPixmap, icon);

    auto* picture = new QLabel;
    picture->setPixmap(icon);
    QLabel* headline = WithId(kIdHeadline, Label("Welcome to the " + windowTitle()));
    headline->setFont(QFont(font().family(), kHeadlinePoints));
    auto* welcome = new QWizardPage;
    SetLayout(welcome, Row({Column({picture, kStretch}), Space(),
                            Grow(Column({headline, Space(), Paragraph(purpose), kStretch,
                                         "To continue, click Next."}))}));
    addPage(welcome);
    setMinimumWidth(kWizardWidth);
}

// Form can take the widget here because QWizardPage is the first base class and already
// constructed.
WizardPage::WizardPage(const QString& title, const QString& explanation)
    : Form(static_cast<QWidget&>(*this)) {
    setTitle(title);
    setSubTitle(explanation);
}

void WizardPage::initializePage() {
    ReportErrors([this] {
        OnEnter();
        return true;
    });
    // Runs even after OnEnter has failed, so the controls show whatever the fields then hold.
    UpdateControls();
}

bool WizardPage::validatePage() {
    // If the fields cannot be updated, OnLeave is not called, so it never works with values that
    // were refused.
    return ReportErrors([this] { return UpdateFields() && OnLeave(); });
}

bool TrimAndCheckMapName(QString& name, int limit) {
    // The caller's string stays trimmed even when the name is refused. The limit counts what is
    // left: "  Town " has 4 characters.
    name = name.trimmed();
    const auto isForbidden = [](QChar c) {
        return c < ' ' || QStringView(u"\"/:<>\\|").contains(c);
    };
    return !name.isEmpty() && name.size() <= limit && std::ranges::none_of(name, isForbidden);
}

}  // namespace kest::palmbridge
