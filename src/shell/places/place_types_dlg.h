#pragma once

#include "platform/ui/dialog.h"
#include "shell/places/place_tables.h"

namespace kest {

/// Picks any set of the feature classes.
class CPlaceTypesDlg final : public Dialog {
public:
    static constexpr int kIdClasses = 1145;

    CPlaceTypesDlg();

    PlaceCategories m_categories;

private:
    bool OnOK() override;
};

}  // namespace kest
