#pragma once

#include <functional>

#include <QWizard>

#include "platform/ui/form.h"

namespace kest {

/// Where data comes from or goes to. The preferences store these numbers.
enum TransferPlace { kReceiverPlace, kTextFilePlace, kClipboardPlace, kGpxFilePlace };

/// A page of a CTransferWizard, which sets what it needs of the three handlers.
class CTransferPage final : public QWizardPage, public Form {
public:
    CTransferPage() : Form(static_cast<QWidget&>(*this)) {}

    void SetContent(const LayoutItem& content);

    // Groups that several pages have.
    QWidget* PlaceChoice(int& place);
    QWidget* DatumChoice(const QString& title, int& nad83);
    QWidget* TimeZoneChoice(int& localTime);

    void initializePage() override;
    bool validatePage() override { return UpdateFields() && (!m_onLeave || m_onLeave()); }
    int nextId() const override { return m_nextPage ? m_nextPage() : -1; }

    /// The user has come here by Next, and the controls have just been filled.
    std::function<void()> m_onEnter;
    /// Next or Finish was pressed and the fields are up to date. False keeps the page.
    std::function<bool()> m_onLeave;
    /// Without it, the page is the last.
    std::function<int()> m_nextPage;
};

/// The frame of the import and the export wizard.
class CTransferWizard : public QWizard {
public:
    /// The id of a place's button is kIdFirstPlace plus its number.
    enum Id { kIdFirstPlace = 1300, kIdNad27 = 1304, kIdNad83, kIdUtc, kIdLocalTime };

    /// True when the user finished it.
    bool DoModal();

protected:
    static constexpr char kTextFilter[] = "Text Files (*.txt, *.csv)|*.txt;*.csv|All Files|*||";
    static constexpr char kGpxFilter[] = "GPX Files (*.gpx)|*.gpx|All Files|*||";

    explicit CTransferWizard(const QString& caption);

    CTransferPage& AddPage(int id, const QString& title, const QString& explanation);
    /// Says so if the receiver of the preferences exchanges no waypoints.
    static bool CheckReceiver();
};

}  // namespace kest
