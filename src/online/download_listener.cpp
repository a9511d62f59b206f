/*
 * Runs a batch download as a chain of replies: a finished GetMap records its file in the document,
 * picks the next flagged entry and requests it, and when none is left a Logout closes the session.
 * Success, failure, cancelling and a declined logon all end in FinishBatch, which rebuilds the
 * catalog and clears the state of the batch. m_awaiting ties a reply to the running batch, so it
 * is set before each request on which the batch waits.
 */
#include "online/download_listener.h"

#include "mapdata/catalog_manager.h"
#include "online/map_collection_doc.h"
#include "online/service_text.h"
#include "online/xml_file.h"
#include "platform/base/clock.h"
#include "platform/services/prompts.h"

namespace kest {
namespace {

void Log(const QString& text) { GetNetworkManager().Log(text); }

QString Now() { return FormatServiceDate(LocalCalendarFromUnix(UnixTimeNow())); }

}  // namespace

void CMapCollectionDownloadListener::StartBatch() {
    if (!SelectNextEntry()) return m_host.ReportNothingFlagged();
    Log("Batch download beginning at " + Now() + ':');
    m_running = true;
    m_host.OnBatchStateChanged();
    m_session = m_host.LogonForDownload();
    // Without a session key no request has been sent, but FinishBatch still has to clear m_running
    // and tell the window.
    m_session.isEmpty() ? FinishBatch() : RequestCurrentEntry();
}

void CMapCollectionDownloadListener::CancelBatch() {
    Log("User cancelled batch at " + Now() + '.');
    GetNetworkManager().Cancel(this);
    // Must come before FinishBatch, which clears the key. m_awaiting is not set to Logout here, so
    // OnRequestDone drops the reply.
    if (!m_session.isEmpty()) GetNetworkManager().Logout(m_session, this);
    FinishBatch();
}

/// A downloaded entry loses its flag, so looking from the start also finds those flagged meanwhile.
bool CMapCollectionDownloadListener::SelectNextEntry() {
    m_current = nullptr;
    for (const MapFileKind kind : kMapFileKinds) {
        for (const auto& entry : m_doc.GetEntries(kind)) {
            if (!entry->FlaggedForDownload) continue;
            m_current = entry.get();
            return true;
        }
    }
    return false;
}

void CMapCollectionDownloadListener::RequestCurrentEntry() {
    m_host.SetProgressTitle(m_current, 0);
    m_awaiting = NetRequestKind::GetMap;
    GetNetworkManager().GetMap(m_session, m_current->Filename, this, m_current->FileSize);
}

void CMapCollectionDownloadListener::LogOff() {
    m_current = nullptr;
    m_awaiting = NetRequestKind::Logout;
    GetNetworkManager().Logout(m_session, this);
}

void CMapCollectionDownloadListener::OnProgress(int, uint32_t done, uint32_t total) {
    // No entry is current while logging off, so that request leaves the title alone. The product
    // is taken in 64 bits because done * 100 leaves the 32-bit range from about 43 million bytes.
    if (m_current)
        m_host.SetProgressTitle(m_current, static_cast<int>(uint64_t{done} * 100 / total));
}

void CMapCollectionDownloadListener::OnRequestDone(int, ReplyPtr reply) {
    if (!m_running || reply->kind != m_awaiting) return;
    if (reply->Failed()) return FailBatch(reply->errorText);
    if (reply->kind == NetRequestKind::Logout) return FinishBatch();

    const QString localPath = ReadRootChild(*reply, "Filename");
    reply.reset();
    if (localPath.isEmpty()) return FailBatch(kUnexpectedReplyText);
    // This clears the flag of the entry. Were it left set, SelectNextEntry would find the same
    // entry again and the batch would never move on.
    m_doc.AddToCollection(*m_current, localPath);
    m_host.OnEntryDownloaded(*m_current);
    SelectNextEntry() ? RequestCurrentEntry() : LogOff();
}

void CMapCollectionDownloadListener::FailBatch(const QString& error) {
    ShowMessage(error, "Error", Icon::Error);
    // Only the entry that failed loses its flag; those not yet reached keep theirs for the next
    // batch. A failed logoff has no current entry.
    if (m_current) m_current->FlaggedForDownload = false;
    m_doc.UpdateAllViews();
    FinishBatch();
}

void CMapCollectionDownloadListener::FinishBatch() {
    Log("Rebuilding catalog. Please wait...");
    m_catalogs.WriteMyMapsCatalog(true);
    Log("Catalog rebuilt.");
    Log("Batch download ended at " + Now() + '.');

    m_running = false;
    m_awaiting.reset();
    m_session.clear();
    m_current = nullptr;
    m_host.SetProgressTitle(nullptr, 0);
    m_host.OnBatchStateChanged();
}

}  // namespace kest
