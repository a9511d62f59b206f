#pragma once

#include <optional>

#include "online/network_manager.h"

namespace kest {

class CCatalogManager;
class CCollectionEntry;
class CCollectionMapEntry;
class CMapCollectionDoc;

/// What a batch download needs of its window.
class CDownloadHost {
public:
    /// The session key; empty when the user cancelled, or has been told of a failure.
    virtual QString LogonForDownload() = 0;
    virtual void ReportNothingFlagged() = 0;
    /// Null brings back the usual title.
    virtual void SetProgressTitle(const CCollectionEntry* entry, int percent) = 0;
    /// `entry` has joined the collection, in which it may have replaced another.
    virtual void OnEntryDownloaded(const CCollectionEntry& entry) = 0;
    /// The batch has begun, is being cancelled, or has ended.
    virtual void OnBatchStateChanged() = 0;

protected:
    ~CDownloadHost() = default;
};

/// Downloads the flagged results one after the other in one session, and then catalogs them. The
/// document must keep its results for as long as a batch runs.
class CMapCollectionDownloadListener final : public CNetListener {
public:
    CMapCollectionDownloadListener(CMapCollectionDoc& doc, CCatalogManager& catalogs,
                                   CDownloadHost& host)
        : m_doc(doc), m_catalogs(catalogs), m_host(host) {}

    void StartBatch();
    /// Ends the batch at once: the file in transit is dropped, and the session is logged off
    /// without waiting for the server, which may be what is slow.
    void CancelBatch();
    bool IsRunning() const { return m_running; }

private:
    void OnProgress(int index, uint32_t done, uint32_t total) override;
    void OnRequestDone(int index, ReplyPtr reply) override;

    bool SelectNextEntry();
    void RequestCurrentEntry();
    void LogOff();
    void FailBatch(const QString& error);
    void FinishBatch();

    CMapCollectionDoc& m_doc;
    CCatalogManager& m_catalogs;
    CDownloadHost& m_host;
    CCollectionMapEntry* m_current = nullptr;
    QString m_session;
    /// The request in flight. A reply of any other kind belongs to a batch that was cancelled.
    std::optional<NetRequestKind> m_awaiting;
    bool m_running = false;
};

}  // namespace kest
