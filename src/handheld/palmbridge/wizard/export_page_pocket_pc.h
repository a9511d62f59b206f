#pragma once

#include <optional>

#include "handheld/palmbridge/wizard/export_wizard.h"

namespace kest::palmbridge {

/// Copies the map document, unchanged, to the main memory or a storage card of the Pocket PC.
class CExportPagePocketPC : public WizardPage {
public:
    CExportPagePocketPC(const CPocketPCApi& device, ExportedMap& map, const QString& mapName);

    int nextId() const override { return -1; }

private:
    void OnEnter() override;
    bool OnLeave() override;

    void AddDestination(const QString& text, const QString& folder);
    void AddStorageCards(const QString& personalFolder);
    std::optional<uint32_t> FreeMainMemory() const;
    bool IsTooSmall(std::optional<uint32_t> freeBytes) const;
    bool Copy(const QString& folder, const QString& path);
    void ReportDeviceFailure(Text message) const;

    const CPocketPCApi& m_device;
    ExportedMap& m_map;
    QString m_name;
    QString m_sizeText;
    QStringList m_folders;  ///< One for each entry of the list.
    int m_destination = -1;
};

}  // namespace kest::palmbridge
