#pragma once

#include "handheld/palmbridge/wizard/device_page.h"

namespace kest::palmbridge {

/// Welcome, the choice of a device, and the choice of a map. Only Finish touches `file` and
/// `mapName`.
class CImportWizard : public Wizard {
public:
    CImportWizard(DeviceSoftware& software, QFile& file, QString& mapName, QWidget* parent);
};

}  // namespace kest::palmbridge
