/*
 * Carries the tracking choices in public members that the dialog's controls are bound to, so a
 * caller fills them in between construction and showing the dialog.
 */
#pragma once

#include <functional>

#include "platform/ui/dialog.h"

namespace kest {

/// The settings of automatic tracking. The receiver shown is that of the preferences.
class CGpsTrackSetupDlg final : public Dialog {
public:
    enum Id {
        kIdShow = 1210,
        kIdShowSeconds,
        kIdMark,
        kIdMarkSeconds,
        kIdCheckDistance,
        kIdDistanceFeet,
        kIdTrace,
        kIdShowUnit,
        kIdMarkUnit,
        kIdDistanceUnit,
    };

    explicit CGpsTrackSetupDlg(const std::function<void()>& changeSettings);

    bool m_bShow = false;
    uint32_t m_nShowSeconds = 0;
    bool m_bMark = false;
    uint32_t m_nMarkSeconds = 0;
    bool m_bCheckDistance = false;
    uint32_t m_nDistanceFeet = 0;
    bool m_bTrace = false;

private:
    // The constructor sees only the default values, so the first enabling waits until the dialog
    // opens.
    void OnInitDialog() override { UpdateEnabling(); }
    void UpdateEnabling();
};

}  // namespace kest
