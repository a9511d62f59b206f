/*
 * Builds the pages of a transfer wizard and the frame that holds them. AddPage hands out an empty
 * page, which its caller fills through SetContent and the shared groups and steers with the three
 * handlers. Next and Finish end in validatePage, which reads the controls back before m_onLeave
 * may object.
 */
#include "transfer/ui/transfer_wizard.h"

#include "nui/icons.h"
#include "platform/services/prompts.h"
#include "transfer/receiver/receiver_texts.h"
#include "transfer/ui/receiver_transfer.h"

namespace kest {
namespace {

constexpr int kLogoSize = 40;
constexpr QSize kWizardSize{660, 480};

}  // namespace

void CTransferPage::SetContent(const LayoutItem& content) {
    SetLayout(this, content);
    OrderTabsByLayout(*this);
}

QWidget* CTransferPage::PlaceChoice(int& place) {
    // Place 0 gets id 1300 and place 3 gets 1303, right below kIdNad27 at 1304, so a fifth place
    // would need the later ids to move up.
    constexpr int kFirst = CTransferWizard::kIdFirstPlace;
    return Group({},
                 Column(RadioButtons(place, {{kFirst + kReceiverPlace, "&GPS receiver"},
                                             {kFirst + kTextFilePlace, "&Text file (.txt or .csv)"},
                                             {kFirst + kClipboardPlace, "C&lipboard"},
                                             {kFirst + kGpxFilePlace, "GP&X file (.gpx)"}})));
}

QWidget* CTransferPage::DatumChoice(const QString& title, int& nad83) {
    return Group(title, Column({RadioButton(CTransferWizard::kIdNad83, "NAD&83 / WGS84", nad83, 1),
                                RadioButton(CTransferWizard::kIdNad27, "NAD&27", nad83, 0)}));
}

QWidget* CTransferPage::TimeZoneChoice(int& localTime) {
    return Group("Times",
                 Column({RadioButton(CTransferWizard::kIdUtc, "&UTC", localTime, 0),
                         RadioButton(CTransferWizard::kIdLocalTime, "&Local time", localTime, 1)}));
}

void CTransferPage::initializePage() {
    // Has to come first, so that m_onEnter finds the controls filled and can still change them.
    UpdateControls();
    if (m_onEnter) m_onEnter();
}

CTransferWizard::CTransferWizard(const QString& caption) {
    setWindowTitle(caption);
    setWizardStyle(ClassicStyle);
    setTitleFormat(Qt::PlainText);
    setSubTitleFormat(Qt::PlainText);
    setPixmap(LogoPixmap, LoadIcon("tbGPS").pixmap(kLogoSize));
    resize(kWizardSize);
}

bool CTransferWizard::DoModal() { return RunModal(*this) == Accepted; }

CTransferPage& CTransferWizard::AddPage(int id, const QString& title, const QString& explanation) {
    auto* page = new CTransferPage;
    page->setTitle(title);
    page->setSubTitle(explanation);
    // The wizard takes ownership here, so the reference returned stays good as long as the wizard
    // lives.
    setPage(id, page);
    return *page;
}

bool CTransferWizard::CheckReceiver() {
    if (CanTransferWithReceiver()) return true;
    ShowWarning(receiver_text::kNotSupported);
    return false;
}

}  // namespace kest
