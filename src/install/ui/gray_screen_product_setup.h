#pragma once

#include "platform/ui/dialog.h"

namespace kest {

/// Explains why the map is blank at this level, and asks what to do about it.
class CGrayScreenProductSetup : public Dialog {
public:
    enum class Choice { kContinue = 0, kGoOnline = 1, kDontAskAgain = 2 };

    static constexpr int kIdHeading = 1500;
    static constexpr int kIdContinue = 1501;
    static constexpr int kIdGoOnline = 1502;
    static constexpr int kIdDontAskAgain = 1503;

    explicit CGrayScreenProductSetup(QWidget* parent = nullptr);

    /// Set when the user's edition has no maps of this level anywhere.
    bool m_bEditionLacksLevel = false;
    Choice m_choice = Choice::kContinue;

private:
    void OnInitDialog() override;
};

}  // namespace kest
