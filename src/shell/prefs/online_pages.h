#pragma once

#include <functional>

// The pages about the map exchange and about updates.

#include "shell/prefs/pref_page.h"

namespace kest {

/// The account buttons act at once.
class CPrefPageSheetmart final : public CPrefPage {
public:
    enum ControlId {
        kIdMaxSize = 1001,
        kIdFolder = 1406,
        kIdWarn = 1407,
        kIdAccount = 1408,
        kIdSavePassword = 1410,
        kIdChangePassword = 1422,
    };

    CPrefPageSheetmart();
    void WriteBack() override;

private:
    QWidget* MakeFolderEdit();
    QWidget* MakeSizeBox();
    void OnAccount();
    void ShowAccountButtons();

    QString m_folder;
};

class CPrefPageAutoUpdate final : public CPrefPage {
public:
    enum ControlId {
        kIdAsk = 1459,
        kIdDownload = 1460,
        kIdCheckAtStart = 1461,
        kIdCheckNow = 1462
    };

    explicit CPrefPageAutoUpdate(const std::function<void()>& checkNow);
};

}  // namespace kest
