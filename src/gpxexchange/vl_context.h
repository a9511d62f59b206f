#pragma once

#include <atomic>
#include <future>
#include <mutex>
#include <string>

#include "gpxexchange/tracklane.h"
#include "gpxexchange/typed/context.h"

namespace kest::tracklane {

/// One send or get.
struct Job {
    enum class Kind { Send, Get };

    Kind kind = Kind::Get;
    std::string path;
    int32_t typeMask = 0;
    int32_t conflictMode = 0;
    JobCallback callback = nullptr;
};

/// What one send stored.
struct StoredCounts {
    int32_t wayPoints = 0;
    int32_t routes = 0;
    int32_t tracks = 0;
};

/// The connection behind the exported functions, whose results it answers with. It runs one job at
/// a time and tells the database what to do with key conflicts. Used from one thread, and from the
/// callback of a job.
class hlvCVlContext : public hlvBCRuzEventHandler {
public:
    ~hlvCVlContext() override { Disconnect(); }

    int32_t Connect(const OpenParameters& parameters);
    /// As DisconnectRuzVl.
    int32_t Disconnect();
    int32_t StartJob(Job job);
    /// By the last send that has ended.
    int32_t GetSkipped() const { return m_skipped; }
    /// As GetSendReportRuzVl.
    std::string GetReport() const;
    /// By the last send that has ended.
    StoredCounts GetStored() const;

    Status OnNotification(const hlvCRuzEventArgs& event) override;

private:
    bool IsBusy();
    void StopWorker();
    void WorkerMain();
    int32_t RunJob() noexcept;
    int32_t RunSend();
    void SetOutcome(std::string report, StoredCounts stored = {});
    bool RunGet();

    hlvCRuzContext m_database;
    /// Changed only while no worker runs.
    Job m_job;
    std::future<void> m_worker;
    std::atomic<int32_t> m_skipped = 0;
    // The outcome of the last send.
    mutable std::mutex m_outcomeLock;
    std::string m_report;
    StoredCounts m_stored;
};

}  // namespace kest::tracklane
