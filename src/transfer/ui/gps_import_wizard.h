#pragma once

#include <functional>
#include <optional>

#include "platform/base/types.h"
#include "transfer/text/delimited_text.h"
#include "transfer/ui/transfer_wizard.h"

namespace kest {

/// Asks what to import from where. A file or the clipboard is read on the way, so that a fault in
/// it shows while the user can still go back. The document is not touched.
class CGpsImportWizard final : public CTransferWizard {
public:
    enum Page { kSourcePage, kReceiverPage, kLayoutPage, kColumnsPage, kKindsPage };
    enum Id {
        kIdDelimiter = 1310,
        kIdFirstLine,
        kIdUseWaypointFilter,
        kIdWaypointFilter,
        kIdUseRouteFilter,
        kIdRouteBegin,
        kIdRouteEnd,
        kIdRouteNameColumn,
        kIdWaypoints,
        kIdRoutes,
        kIdTracksAsRoutes,
        kIdTracksAsWaypoints,
        kIdSplitAtGaps,
        kIdSplitAtMarks,
        kIdGapFeet,
        kIdGapUnit,
    };

    CGpsImportWizard(const ImportSettings& settings, const std::function<void()>& changeSettings);

    ImportSettings m_settings;
    /// What the file or the clipboard holds.
    GpsData m_data;
    /// What the reader of the file left out of `m_data`.
    LeftOutPoints m_leftOut;

private:
    void AddSourcePage();
    void AddReceiverPage(const std::function<void()>& changeSettings);
    void AddLayoutPage();
    void AddColumnsPage();
    void AddKindsPage();
    void EnterKindsPage(CTransferPage& page);

    bool ReadSource();
    /// The file that the user picks, whose name the messages take; nullopt when none.
    std::optional<Path> ChooseFile(const QString& title, const QString& filter);
    std::optional<Bytes> ChooseAndReadFile(const QString& title, const QString& filter);
    bool TakeData(GpsReadResult read);

    /// For messages: the file, or "the clipboard".
    QString m_sourceName;
    /// Another program's text, which needs its columns named. Empty for any other source.
    QString m_foreignText;
};

}  // namespace kest
