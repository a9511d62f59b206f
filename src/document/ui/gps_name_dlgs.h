#pragma once

#include <functional>

#include "document/document_dialogs.h"
#include "platform/ui/dialog.h"

namespace kest {

/// Asks for a name, and shows what the GPS receiver accepts. The caller checks the name.
class CGpsNameDlg : public Dialog {
public:
    GpsNameForm m_form;

protected:
    /// The receiver's limit for the length of this kind of name.
    struct Limit {
        int id;
        int lowest;
        const int& preference;
    };

    /// `showGpsSetup` may be empty.
    CGpsNameDlg(const QString& caption, const GpsNameForm& form, const Limit& limit,
                const std::function<void()>& showGpsSetup);

    QLayout* MakeNameRow();
    QGroupBox* MakeLimitsGroup();

private:
    void OnInitDialog() override;
    /// Puts the suggestion into the name and the focus there, so that Enter takes it.
    void Suggest();
    bool OnOK() override;
    void ChangeGpsSetup();

    const Limit m_limit;
    const std::function<void()> m_showGpsSetup;
};

class CInvalidWaypointNameDlg final : public CGpsNameDlg {
public:
    CInvalidWaypointNameDlg(const GpsNameForm& form, const std::function<void()>& showGpsSetup);
};

class CGpsRouteNameDlg final : public CGpsNameDlg {
public:
    CGpsRouteNameDlg(const GpsNameForm& form, const std::function<void()>& showGpsSetup);
};

}  // namespace kest
