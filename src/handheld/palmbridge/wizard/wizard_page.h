#pragma once

#include <QWizard>

#include "handheld/palmbridge/texts.h"
#include "platform/ui/form.h"

namespace kest::palmbridge {

/// The frame of both wizards, with its welcome page.
class Wizard : public QWizard {
protected:
    Wizard(Text caption, const QString& iconFile, const QString& purpose, QWidget* parent);
};

/// A page whose work may throw: the error is shown and the page stays.
class WizardPage : public QWizardPage, public Form {
public:
    void initializePage() final;
    bool validatePage() final;

protected:
    WizardPage(const QString& title, const QString& explanation);

    /// The user has come here by Next. The fields go to the controls afterwards.
    virtual void OnEnter() = 0;
    /// Next or Finish was pressed and the fields are up to date. False keeps the page.
    virtual bool OnLeave() = 0;
};

/// Trims `name`, and tells whether it can then name a file and has at most `limit` characters.
bool TrimAndCheckMapName(QString& name, int limit);

}  // namespace kest::palmbridge
