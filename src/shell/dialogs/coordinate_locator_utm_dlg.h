/*
 * Declares the UTM form: the ids of its controls and the values that they open with.
 */
#pragma once

#include <optional>

#include "shell/dialogs/coordinate_locator_base.h"

namespace kest {

/// The Coordinate Locator for UTM.
class CCoordinateLocatorUtmDlg final : public CCoordinateLocatorBase {
public:
    static constexpr int kIdHemisphere = 1011;
    static constexpr int kIdZone = 1020;
    static constexpr int kIdEasting = 1021;
    static constexpr int kIdNorthing = 1022;

    CCoordinateLocatorUtmDlg(CKestView& view, CGeoPoint start);

    std::optional<CGeoPoint> GetPosition() const override;

private:
    // Filled once by the constructor; GetPosition reads the controls, not these.
    int m_nZone = 0;
    bool m_bSouth = false;
    int m_nEasting = 0;
    int m_nNorthing = 0;
};

}  // namespace kest
