/*
 * Makes tile pictures ahead of need on the thread pool and hands them over when the canvas asks.
 * Start turns a list of jobs into a batch, whose entries are found again by quad name, column and
 * row. Take and KeepWithin mark entries as no longer wanted, and Prune frees a batch once none of
 * its entries is wanted or running. An entry's picture belongs to its pool job until the job's
 * state is done, so the canvas's thread checks that state before touching it.
 */
#include "views/canvas/tile_read_ahead.h"

#include <algorithm>
#include <utility>

#include "imaging/raster_image.h"
#include "mapdata/elevation_tile.h"
#include "mapdata/quad_reader.h"
#include "mapdata/view_quad.h"

namespace kest {

/// Jobs started together. The jobs go first, so that none runs on entries that have gone.
struct CTileReadAhead::Batch {
    explicit Batch(std::vector<Job> jobs) {
        // The entries must be complete before the jobs start, as each job reaches its own by index
        // and writes there without a lock. The vector must not grow or shrink afterwards.
        for (Job& job : jobs) entries.push_back({std::move(job), std::nullopt});
        making = std::make_unique<CPoolJobs>(
            entries.size(),
            [this](size_t i) {
                // These pictures wait to be drawn, or forgotten, on other threads.
                const ScopedOwnPixelMappings ownMappings;
                const Job& job = entries[i].job;
                entries[i].picture =
                    MakeTilePicture(*job.reader, job.request, job.elevations.get());
            },
            CPoolJobs::kBackground);
    }

    std::vector<Entry> entries;
    std::unique_ptr<CPoolJobs> making;
};

CTileReadAhead::CTileReadAhead() = default;

CTileReadAhead::~CTileReadAhead() = default;

QString CTileReadAhead::NameOf(const CViewQuad& quad) {
    // Upper case, so that names differing only in case count as one quad.
    return QString::fromStdString(quad.GetLeaf()->name).toUpper();
}

bool CTileReadAhead::Holds(const QString& quad, int column, int row) const {
    // A picture that could not be read still counts until it is taken or forgotten, which keeps a
    // caller that asks first from starting it again.
    return Find(quad, column, row, nullptr, nullptr) != nullptr;
}

void CTileReadAhead::Start(std::vector<Job> jobs) {
    // Runs even when there are no jobs, so an empty Start still frees finished batches.
    Prune();
    if (!jobs.empty()) m_batches.push_back(std::make_unique<Batch>(std::move(jobs)));
}

std::optional<CMapImage> CTileReadAhead::Take(const QString& quad,
                                              const TilePictureRequest& request) {
    Batch* batch = nullptr;
    size_t index = 0;
    Entry* entry = Find(quad, request.column, request.row, &batch, &index);
    if (!entry) return std::nullopt;
    const TilePictureRequest& asked = entry->job.request;
    // Column and row already match through Find. A picture made for another size, place, depth or
    // relief is of no use and is forgotten without waiting for it.
    const bool same = asked.size == request.size && asked.bounds == request.bounds &&
                      asked.bitsPerPixel == request.bitsPerPixel &&
                      asked.reliefIntensity == request.reliefIntensity;
    std::optional<CMapImage> picture;
    // Drop waits if the job is running. If the job has not begun, it is called off and the result
    // is empty, leaving the caller to make the picture itself.
    if (same && batch->making->Drop(index)) picture = std::move(entry->picture);
    // Has to follow the move, since it clears the picture of a finished entry.
    Forget(*batch, index);
    return picture;
}

void CTileReadAhead::KeepWithin(const CGeoRect& area) {
    for (const auto& batch : m_batches) {
        for (size_t i = 0; i < batch->entries.size(); ++i) {
            if (batch->entries[i].wanted && !batch->entries[i].job.request.bounds.Intersects(area))
                Forget(*batch, i);
        }
    }
    Prune();
}

size_t CTileReadAhead::HeldBytes() const {
    size_t bytes = 0;
    for (const auto& batch : m_batches) {
        for (size_t i = 0; i < batch->entries.size(); ++i) {
            const Entry& entry = batch->entries[i];
            // Until it is done, the pool may still be writing the picture.
            if (!entry.wanted || batch->making->GetState(i) != CPoolJobs::State::kDone ||
                !entry.picture)
                continue;
            bytes +=
                entry.picture->image.Stride() * static_cast<size_t>(entry.picture->image.Height());
        }
    }
    return bytes;
}

std::shared_ptr<const CQuadReader> CTileReadAhead::FindReader(const QString& quad) const {
    for (const auto& batch : m_batches) {
        for (const Entry& entry : batch->entries) {
            // Forgotten entries are passed over even while their batch still holds the reader.
            if (entry.wanted && entry.job.quad == quad) return entry.job.reader;
        }
    }
    return nullptr;
}

CTileReadAhead::Entry* CTileReadAhead::Find(const QString& quad, int column, int row, Batch** batch,
                                            size_t* index) const {
    for (const auto& held : m_batches) {
        for (size_t i = 0; i < held->entries.size(); ++i) {
            Entry& entry = held->entries[i];
            // Skipping unwanted entries lets a tile be started again in a new batch while its old
            // entry lingers. The pointer returned holds until the batch is pruned.
            if (!entry.wanted || entry.job.request.column != column ||
                entry.job.request.row != row || entry.job.quad != quad)
                continue;
            if (batch) *batch = held.get();
            if (index) *index = i;
            return &entry;
        }
    }
    return nullptr;
}

void CTileReadAhead::Forget(Batch& batch, size_t index) {
    Entry& entry = batch.entries[index];
    entry.wanted = false;
    switch (batch.making->GetState(index)) {
    case CPoolJobs::State::kQueued:
        batch.making->Drop(index);
        break;
    case CPoolJobs::State::kDone:
        entry.picture.reset();
        break;
    // A running job still writes its picture, so that is left for Prune to clear.
    default:
        break;
    }
}

void CTileReadAhead::Prune() {
    // Entries are not erased singly, as jobs know them by index. The loop goes through the whole
    // batch even after finding it in use, so that late pictures are freed at once.
    std::erase_if(m_batches, [](const std::unique_ptr<Batch>& batch) {
        bool unused = true;
        for (size_t i = 0; i < batch->entries.size(); ++i) {
            Entry& entry = batch->entries[i];
            const CPoolJobs::State state = batch->making->GetState(i);
            // Made after it was forgotten.
            if (!entry.wanted && state == CPoolJobs::State::kDone) entry.picture.reset();
            unused &= !entry.wanted && state != CPoolJobs::State::kRunning;
        }
        return unused;
    });
}

}  // namespace kest
