/*
 * Declares the 3D page, whose controls are found by id and whose choices wait in two members until
 * WriteBack().
 */
#pragma once

#include "shell/prefs/pref_page.h"

namespace kest {

class CMainFrame;

/// The size and the vertical exaggeration of the next 3D map.
class CPrefPage3D final : public CPrefPage {
public:
    enum ControlId {
        kIdSize = 1517,
        kIdStep = 1518,
        kIdFactor = 1521,
        kIdHowToNavigate = 1524,
        kIdTroubleshooting = 1525,
        kIdAutomatic = 1526,
        kIdActual = 1527,
        kIdSteeper = 1528,
        kIdHowToPrint = 1534,
    };

    explicit CPrefPage3D(CMainFrame& frame);
    void WriteBack() override;

private:
    QWidget* MakeExaggerationGroup();
    void ShowStoredStep();
    void ShowFactor(int step);
    void OnAutomatic();

    CMainFrame& m_frame;
    int m_size;
    // Either a slider step or kAutomaticExaggeration; a negative stored value is raised to 0 on
    // loading.
    int m_step;
};

}  // namespace kest
