#pragma once

#include <QStringList>
#include <array>

#include "document/styles/kest_style.h"

class QGroupBox;

namespace kest {

class Form;

/// The "Displayed On" part of an editor: a check box for each level of the active document.
class LevelChoice {
public:
    static constexpr int kMaxLevels = 10;

    /// Offers no levels.
    LevelChoice() = default;
    explicit LevelChoice(LevelMask mask);

    bool IsOffered() const { return !m_captions.empty(); }
    /// The group of boxes, tied to this choice; hidden when no levels are offered.
    QGroupBox* MakeGroup(Form& form);
    /// The checked levels with the bits of the first mask that are no level; 0 if none is checked.
    LevelMask ToMask() const;

private:
    QStringList m_captions;
    std::array<bool, kMaxLevels> m_bLevel{};
    LevelMask m_otherBits = 0;
};

}  // namespace kest
