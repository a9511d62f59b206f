#pragma once

#include <QString>

namespace kest {

enum class CustomScaleMode { kFitOnePage = 0, kScale = 1, kPercent = 2 };

/// What the user has chosen for printing and exporting. The fields are named as in the
/// preferences, which keep all but the profile.
struct SheetSettings {
    bool FitsOnePage() const {
        return UseCustomScale && CustomScaleType == CustomScaleMode::kFitOnePage;
    }

    bool Header = true;
    QString HeaderString;  ///< With the placeholders "#d!", "#t!" and "#c!".
    bool GridLabels = true;
    bool ElevationProfile = false;

    bool Photos = true;
    bool NoteCoords = true;
    bool NoteWrap = true;
    bool OmitShortcuts = false;

    bool UseCustomScale = false;
    CustomScaleMode CustomScaleType = CustomScaleMode::kScale;
    float CustomMag = 100;    ///< Percent.
    int CustomScale = 24000;  ///< The n of 1:n.

    bool FullPage = true;
    bool Greyscale = false;
    bool SnapToGrid = false;
};

}  // namespace kest
