#pragma once

#include "platform/ui/dialog.h"

namespace kest {

/// The settings of the coordinate grid that is drawn over the map.
class CGridWizardDlg final : public Dialog {
public:
    enum class GridType { kLatLon, kUtm };
    enum class Levels { kAll, kThisOnly, kThisAndCloser };

    enum Id {
        kIdAllLevels = 1092,
        kIdThisLevel = 1093,
        kIdColor = 1094,
        kIdLatLon = 1095,
        kIdUtm = 1096,
        kIdThisAndCloser = 1097,
        kIdSeconds = 1098,
        kIdMeters = 1099,
    };

    explicit CGridWizardDlg(QWidget* parent = nullptr);

    GridType m_type = GridType::kLatLon;
    int m_nSeconds = 0;  ///< Of arc.
    int m_nMeters = 0;
    Levels m_levels = Levels::kAll;
    /// Black, red, green and blue; first solid, then dashed.
    int m_nColor = 0;
};

}  // namespace kest
