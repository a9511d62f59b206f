#include "shell/dialogs/shell_dialogs.h"

#include "install/ui/disc_dialogs.h"

namespace kest {

CacheAnswer CShellDialogs::AskCacheMaps() {
    COtherDiscLoadDlg dialog;
    const bool yes = dialog.DoModal();
    return {.yes = yes, .always = dialog.m_bAlwaysCache, .never = dialog.m_bNeverCache};
}

}  // namespace kest
