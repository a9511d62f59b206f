#pragma once

#include <functional>

#include "platform/base/types.h"
#include "prefs/prefs_record.h"
#include "transfer/document_transfer.h"
#include "transfer/ui/transfer_wizard.h"

namespace kest {

/// Asks what to export where. It can be finished only with something to export.
class CGpsExportWizard final : public CTransferWizard {
public:
    enum Page { kDestinationPage, kScopePage, kReceiverPage, kTextPage, kGpxPage };
    /// The id of a scope's button is kIdFirstScope plus its number.
    enum Id { kIdFirstScope = 1330, kIdKestText = 1335, kIdTable, kIdGpx10, kIdGpx11 };

    CGpsExportWizard(const GpsExportPrefs& settings, ExportScope scope,
                     const std::function<void()>& changeSettings);

    QString GetGpxVersion() const { return m_gpx11 ? "1.1" : "1.0"; }

    GpsExportPrefs m_settings;
    ExportScope m_scope;
    /// For a destination that is a file.
    Path m_file;

private:
    void AddDestinationPage();
    void AddScopePage();
    void AddReceiverPage(const std::function<void()>& changeSettings);
    void AddTextPage();
    void AddGpxPage();

    bool ConfirmCapacity() const;
    /// Offers to rename waypoints that would reach the receiver under one name. False when some
    /// still would.
    bool ConfirmWaypointNames() const;
    bool ChooseFile(const QString& title, const QString& filter, const QString& extension);

    bool m_gpx11;
};

}  // namespace kest
