#include "online/ui/collection_search.h"

#include "mapdata/catalog_manager.h"
#include "online/ui/account_forms.h"
#include "online/ui/collection_frame.h"
#include "online/ui/collection_view.h"
#include "online/ui/logon_dlg.h"
#include "platform/services/input_check.h"

namespace kest {

SearchOutcome SearchSheetmart(CMapCollectionFrame& frame) {
    const ScopeGuard resetStatus([&frame] { frame.ResetStatusMessage(); });
    frame.SetStatusMessage(kLoggingOnStatus);
    CMapCollectionLogonDlg logon(&frame);
    const QString session = logon.Logon();
    if (session.isEmpty()) return SearchOutcome::kFailed;

    const CSearchOptionSet& options = frame.GetOptionSets().GetCurrent();
    const struct {
        bool wanted;
        DownloadRights rights;
        const char* status;
        decltype(&CNetworkManager::SearchKSQ) send;
    } searches[] = {
        {options.Quads != 0, DownloadRights::ForQuads(logon.GetSystemRights()),
         "Searching Sheetmart for USGS quads...", &CNetworkManager::SearchKSQ},
        {options.Streets != 0, DownloadRights::ForStreets(logon.GetSystemRights()),
         "Searching Sheetmart for GDT Streets...", &CNetworkManager::SearchKSL},
    };

    const WaitCursor wait;
    const CGeoRect area = frame.GetMapView()->GetSearchArea();
    bool found = false;
    for (const auto& [wanted, rights, status, send] : searches) {
        if (!wanted || !(rights.all || rights.updates)) continue;
        // Whether a result is an update shows only against the dates on the user's discs.
        if (!rights.all) frame.GetCatalogManager().PromptForUnseenDiscs(area);
        frame.SetStatusMessage(status);
        const ReplyPtr reply =
            (GetNetworkManager().*send)(session, area, options.ModSince, nullptr);
        if (reply->Failed()) {
            frame.GetCollection().DeleteContents();
            CheckReply(*reply);
            return SearchOutcome::kFailed;
        }
        found |= frame.GetCollection().AddSearchResults(*reply, rights.all);
    }
    frame.SetStatusMessage(kLoggingOffStatus);
    GetNetworkManager().Logout(session);
    return found ? SearchOutcome::kFound : SearchOutcome::kNothingFound;
}

}  // namespace kest
