#pragma once

#include <functional>

#include <QWizard>

#include "platform/ui/form.h"

namespace kest {

/// A page of a CAccountWizard, which fills it with controls for fields of its own.
class CAccountPage final : public QWizardPage, public Form {
public:
    explicit CAccountPage(const QString& title);

    void SetContent(const LayoutItem& content);
    /// Whether Next or Finish can be pressed.
    void SetComplete(bool complete);

    bool isComplete() const override { return m_complete; }
    bool validatePage() override { return UpdateFields() && m_onLeave(); }
    int nextId() const override { return m_nextPage(); }

    /// Next or Finish was pressed and the fields are up to date. False keeps the page.
    std::function<bool()> m_onLeave = [] { return true; };
    /// Without one, the page ends with Finish.
    std::function<int()> m_nextPage = [] { return -1; };

private:
    bool m_complete = true;
};

/// The frame of the two wizards that deal with the account. It starts at its lowest page id.
class CAccountWizard : public QWizard {
public:
    /// True after Finish.
    bool DoModal();
    void reject() override;

protected:
    CAccountWizard(const QString& caption, QWidget* parent);

    CAccountPage& AddPage(int id, const QString& title);
    virtual bool OnQueryCancel() const = 0;
};

}  // namespace kest
