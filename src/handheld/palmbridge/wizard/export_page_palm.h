#pragma once

#include "handheld/palmbridge/package/palm_conversion.h"
#include "handheld/palmbridge/wizard/export_wizard.h"

namespace kest::palmbridge {

/// Converts the map and leaves it in the Palm user's folder for the next HotSync.
class CExportPagePalm : public WizardPage {
public:
    CExportPagePalm(const DevicePage& device, ExportedMap& map, const QString& mapName);

private:
    void OnEnter() override;
    bool OnLeave() override;
    void FillColorList();
    ColorType ChosenColors() const;
    bool WritePackage(CMapPackage& package, const Path& path);

    const DevicePage& m_device;
    ExportedMap& m_map;
    QString m_name;
    PalmOptions m_options;
    bool m_showAllColors = false;
};

}  // namespace kest::palmbridge
