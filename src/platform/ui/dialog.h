#pragma once

#include <functional>

#include <QDialog>
#include <QDialogButtonBox>

#include "platform/ui/form.h"

namespace kest {

/// The base of our dialogs. The caller fills the public fields, runs DoModal() and reads them:
///
///     CNameDlg::CNameDlg() : Dialog("Name") {
///         SetContent(Fields({{"&Name", TextEdit(kIdName, m_strName, 32)},
///                            {"&Size", IntEdit(kIdSize, m_nSize, 1, 72)}}));
///     }
///
/// Each time it opens, the fields go to the controls. OK brings them back if they pass the checks.
class Dialog : public QDialog, public Form {
public:
    explicit Dialog(const QString& caption, QWidget* parent = nullptr);

    /// True for OK. EndDialog() can give other results, which `result()` then holds.
    bool DoModal();
    /// Closes without any exchange.
    void EndDialog(int result) { done(result); }

    void setVisible(bool visible) override;
    void accept() override;
    void reject() override;

protected:
    static constexpr auto kOk = QDialogButtonBox::Ok;
    static constexpr auto kOkCancel = QDialogButtonBox::Ok | QDialogButtonBox::Cancel;
    static constexpr auto kNoButtons = QDialogButtonBox::NoButton;

    /// Lays the content out above the row of buttons, whose OK and Cancel have the ids kIdOk and
    /// kIdCancel. Call it once.
    void SetContent(const LayoutItem& content,
                    QDialogButtonBox::StandardButtons buttons = kOkCancel);
    /// A further button in that row.
    QPushButton* AddButton(int id, const QString& text, const std::function<void()>& onClick);

    /// The dialog is about to show, and its controls have just been filled.
    virtual void OnInitDialog() {}
    /// OK was pressed and the fields have been updated. False keeps the dialog open.
    virtual bool OnOK() { return true; }
    /// Cancel, Escape or the close button. False keeps the dialog open.
    virtual bool OnCancel() { return true; }

private:
    void FitWrappedText();

    QDialogButtonBox* m_buttons;
};

}  // namespace kest
