#pragma once

#include "platform/ui/dialog.h"

namespace kest {

/// Asks how to name the waypoints that are made from several found places. The caller checks the
/// answers against the receiver's limits, and may run it again.
class CWaypointNamingDlg final : public Dialog {
public:
    enum class Naming { PlaceName, Numbers };
    enum class Focus { None, Prefix, PlaceChars, MessageChars };

    CWaypointNamingDlg();

    QString m_strPrefix;
    /// What follows the prefix.
    Naming m_nNaming = Naming::PlaceName;
    int m_nPlaceChars = 0;
    /// Whether the message takes the first m_nMessageChars characters of the place name.
    bool m_bAlsoMessage = false;
    int m_nMessageChars = 0;
    /// The edit that has the focus on opening.
    Focus m_nFocus = Focus::None;

    /// The example shown on opening, and what it is rebuilt from as the user types.
    QString m_strExample;
    QString m_strExamplePlace;
    int m_nExampleNumber = 0;

private:
    void OnInitDialog() override;
    void UpdateExample();
};

}  // namespace kest
