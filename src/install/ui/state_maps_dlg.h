#pragma once

#include "platform/ui/dialog.h"

namespace kest {

/// A picture that presents the state map collections. DoModal is true for "Learn More", after
/// which the caller opens the product web page.
class CStateMapsDlg : public Dialog {
public:
    explicit CStateMapsDlg(QWidget* parent = nullptr);

private:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace kest
