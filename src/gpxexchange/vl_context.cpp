/*
 * Runs sends and gets of exchange files against one database connection, one job at a time.
 * StartJob waits for the job before, puts the new one in m_job and runs it on the caller's thread
 * or, if it has a callback, on a worker that ends by calling it. The database calls back into
 * OnNotification, which answers key conflicts from m_job. What a send achieved is kept under a
 * lock of its own, apart from the job.
 */
#include "gpxexchange/vl_context.h"

#include "gpxexchange/ruz_gpx.h"
#include "gpxexchange/waypoint_symbols.h"
#include "objectdb/storage/storage_error.h"
#include "platform/base/clock.h"
#include "platform/base/last_error.h"

namespace kest::tracklane {
namespace {

/// How long a new job waits for the one before.
constexpr std::chrono::milliseconds kBusyWait{1000};
constexpr uint16_t kSendSessionMode = kSessionCommit | 0x4;
constexpr double kComplete = 100.0;
/// A message box has no scroll bar.
constexpr size_t kNotesShown = 20;

struct MaskedType {
    int32_t bit;
    int32_t typeId;
};

// Pairs each bit of a get's type mask with the table it selects. A send ignores the mask and
// selects them all.
constexpr MaskedType kMaskedTypes[] = {
    {kMaskWayPoints, hlvCRuzWayPoint::kTypeId},   {kMaskGeoCaches, hlvCRuzGeoCache::kTypeId},
    {kMaskPointsOfInterest, hlvCRuzPOI::kTypeId}, {kMaskRoutes, hlvCRuzRoute::kTypeId},
    {kMaskTracks, hlvCRuzTrack::kTypeId},
};

/// A callback that calls back into the library cannot wait for its own thread.
thread_local bool t_isWorker = false;

Status ConflictAnswer(int32_t conflictMode) {
    switch (conflictMode) {
    case kConflictKeepExisting:
        return kNotifySkip;
    case kConflictOverwrite:
        return kNotifyOverwrite;
    case kConflictUseExisting:
        return kNotifyUseExisting;
    // An unknown mode cancels instead of choosing which of the two records survives.
    default:
        return kNotifyCancel;
    }
}

}  // namespace

int32_t hlvCVlContext::Connect(const OpenParameters& parameters) {
    // A failed open leaves the connection that was open.
    hlvCRuzContext opened;
    try {
        opened.Open(parameters);
    } catch (const hlvCOdbException&) {
        return kResultConnectFailed;
    }
    Disconnect();
    m_database = opened;
    m_database.AddHandler(*this);
    return kResultOk;
}

int32_t hlvCVlContext::Disconnect() {
    // The job works on m_database, so it has to be over before the handler goes and the store
    // closes. Within a callback there is nothing to wait for, as RunJob has already returned.
    StopWorker();
    m_database.RemoveHandler(*this);
    // Only the close can tell whether the store kept the last of what the jobs wrote.
    const Status closed = m_database.Close();
    m_database.Release();
    if (!Failed(closed)) return kResultOk;
    SetLastError(LastErrorFromStatus(closed));
    return kResultJobFailed;
}

void hlvCVlContext::StopWorker() {
    // Taking the result waits for the worker and leaves the future invalid, so a second call does
    // nothing.
    if (!t_isWorker && m_worker.valid()) m_worker.get();
}

bool hlvCVlContext::IsBusy() {
    // A job counts as running until its callback returns, so a callback cannot start another.
    if (t_isWorker) return true;
    if (!m_worker.valid()) return false;
    const Deadline limit(kBusyWait);
    do {
        if (m_worker.wait_for(limit.NextSlice()) == std::future_status::ready) return false;
    } while (!limit.Expired());
    return true;
}

int32_t hlvCVlContext::StartJob(Job job) {
    if (IsBusy()) return kResultRefused;
    // The worker has already ended here. This collects its future, after which m_job may be
    // replaced.
    StopWorker();
    if (!m_database.IsOpened()) return kResultNotConnected;

    m_job = std::move(job);
    // Without a callback the caller gets the job's own result. With one, kResultOk says only that
    // the job has started, and the result goes to the callback.
    if (!m_job.callback) return RunJob();
    m_worker = std::async(std::launch::async, &hlvCVlContext::WorkerMain, this);
    return kResultOk;
}

void hlvCVlContext::WorkerMain() {
    t_isWorker = true;
    const int32_t result = RunJob();
    try {
        m_job.callback(kComplete, result);
    } catch (...) {
        // It would otherwise come out of the next call, which has nothing to do with it.
    }
}

// Exceptions end here as a result code, since one that left a noexcept function would terminate
// the program.
int32_t hlvCVlContext::RunJob() noexcept {
    if (m_job.path.empty()) return kResultRefused;
    try {
        if (m_job.kind == Job::Kind::Send) return RunSend();
        return RunGet() ? kResultDone : kResultJobFailed;
    } catch (...) {
        return kResultJobFailed;
    }
}

int32_t hlvCVlContext::RunSend() {
    m_skipped = 0;
    // Empties the outcome of the send before, so that its notes and counts are not taken for those
    // of this one.
    SetOutcome({});
    hlvCRuzGpx exchange(m_database);
    for (const MaskedType& type : kMaskedTypes) exchange.SelectType(type.typeId);
    bool stored = false;
    try {
        stored = exchange.ImportA(m_job.path.c_str(), kSendSessionMode);
    } catch (const hlvCOdbException&) {
        // Told in the failure.
    }
    // An import that threw and one that returned false are treated alike: the failure becomes the
    // report, and the counts stay at zero.
    if (!stored) {
        SetOutcome(exchange.GetFailure());
        return kResultJobFailed;
    }
    const std::vector<std::string>& lines = exchange.Notes();
    std::string notes;
    for (size_t i = 0; i < std::min(lines.size(), kNotesShown); ++i)
        notes += (notes.empty() ? "" : "\n") + lines[i];
    // With 23 notes, the first 20 are followed by "And 3 more of these."
    if (lines.size() > kNotesShown)
        notes += "\nAnd " + std::to_string(lines.size() - kNotesShown) + " more of these.";
    const ExchangeTallies& tallies = exchange.Tallies();
    SetOutcome(std::move(notes), {tallies.storedWayPoints, tallies.routes, tallies.tracks});
    m_skipped = tallies.LeftOut();
    return m_skipped > 0 ? kResultDoneWithSkips : kResultDone;
}

void hlvCVlContext::SetOutcome(std::string report, StoredCounts stored) {
    // Report and counts change under one lock, and the getters return copies, so a reader holds
    // nothing that a running send could change.
    const std::lock_guard guard(m_outcomeLock);
    m_report = std::move(report);
    m_stored = stored;
}

std::string hlvCVlContext::GetReport() const {
    const std::lock_guard guard(m_outcomeLock);
    return m_report;
}

StoredCounts hlvCVlContext::GetStored() const {
    const std::lock_guard guard(m_outcomeLock);
    return m_stored;
}

bool hlvCVlContext::RunGet() {
    hlvCRuzGpx exchange(m_database);
    for (const MaskedType& type : kMaskedTypes) {
        if (m_job.typeMask & type.bit) exchange.SelectType(type.typeId);
    }
    return exchange.ExportA(m_job.path.c_str());
}

Status hlvCVlContext::OnNotification(const hlvCRuzEventArgs& event) {
    if (event.GetCode() == kKeyConflict) return ConflictAnswer(m_job.conflictMode);
    // The symbol is put right before the write, so that the correction is stored with the
    // waypoint.
    if (event.GetCode() == kBeforeWrite && event.GetObjectType() == hlvCRuzWayPoint::kTypeId) {
        CheckWaypointSymbol(hlvCRuzWayPoint(event.GetRecord()));
    }
    return kOk;
}

}  // namespace kest::tracklane
