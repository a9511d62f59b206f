/*
 * Declares one page class for each preference page. Pages with just a constructor rely on the
 * fields and the WriteBack() of CPrefPage. The other three hold decoded copies of their settings
 * and override WriteBack() without calling the base, as they register no fields there.
 */
#pragma once

// The pages about units, tools, shading and how waypoints are shown.

#include "shell/prefs/pref_page.h"

namespace kest {

class CKestApp;
class CKestDoc;
class CKestView;

class CPrefPageUnitsCoords final : public CPrefPage {
public:
    CPrefPageUnitsCoords();
};

class CPrefPageUnitsDist final : public CPrefPage {
public:
    CPrefPageUnitsDist();
};

class CPrefPageUnitsElev final : public CPrefPage {
public:
    CPrefPageUnitsElev();
};

class CPrefPageToolsTraveling final : public CPrefPage {
public:
    CPrefPageToolsTraveling();
};

class CPrefPageGPSTime final : public CPrefPage {
public:
    CPrefPageGPSTime();
};

class CPrefPageToolsCompass final : public CPrefPage {
public:
    explicit CPrefPageToolsCompass(const CKestDoc& document);
    void WriteBack() override;

private:
    enum ControlId { kIdTrueNorth = 1298, kIdMagneticNorth = 1299 };
    // In the order of the buttons, because the radio group stores a position: the second button
    // gives kMinutes.
    enum Precision { kDegrees, kMinutes, kSeconds };

    void RefuseMagneticNorth();

    // Stays at kDegrees unless exactly one of the minutes and seconds bits is set.
    Precision m_precision = kDegrees;
    bool m_magnetic;
    bool m_quadrant;
    bool m_moveAnchor;
};

class CPrefPageGPSWaypointDisplay final : public CPrefPage {
public:
    CPrefPageGPSWaypointDisplay();
    void WriteBack() override;

private:
    enum ControlId {
        kIdHide = 1298,
        kIdShow = 1299,
        kIdNoLabels = 1331,
        kIdName = 1332,
        kIdCoordinate = 1333,
        kIdBoth = 1334,
        kIdBackdropsOn = 1335,
        kIdBackdropsOff = 1337,
    };
    // In the order of the label buttons, not of their ids: kIdNoLabels has the lowest id but comes
    // last, as kNone.
    enum Labels { kName, kCoordinate, kBoth, kNone };

    bool m_hidden;
    Labels m_labels;
    bool m_noBackdrops;
};

class CPrefPageShadedRelief final : public CPrefPage {
public:
    CPrefPageShadedRelief(CKestApp& app, CKestView& view);
    /// Reloads the map if that changes how it looks.
    void WriteBack() override;

private:
    CKestApp& m_app;
    CKestView& m_view;
    int m_intensity;
    // Must stay declared ahead of m_dimmed, which is initialized from it.
    const bool m_dimmedBefore;
    bool m_dimmed = m_dimmedBefore;
};

}  // namespace kest
