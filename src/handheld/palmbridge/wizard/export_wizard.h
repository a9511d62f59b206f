#pragma once

#include "handheld/palmbridge/package/map_package.h"
#include "handheld/palmbridge/wizard/device_page.h"

namespace kest::palmbridge {

class CPKExportCallback;

/// What the device page got from the callback, for the last page.
struct ExportedMap {
    QFile* file = nullptr;  ///< The callback's.
    CMapPackage package;
};

/// Welcome, the choice of a device, and that device's own page.
class CExportWizard : public Wizard {
public:
    CExportWizard(DeviceSoftware& software, CPKExportCallback& callback, const QString& mapName,
                  QWidget* parent);

private:
    ExportedMap m_map;
};

}  // namespace kest::palmbridge
