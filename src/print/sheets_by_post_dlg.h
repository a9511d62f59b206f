#pragma once

#include "platform/ui/dialog.h"

namespace kest {

/// Introduces the service that prints a map and mails it. OK leads to its order page.
class CSheetsByPostDlg final : public Dialog {
public:
    CSheetsByPostDlg();
};

}  // namespace kest
