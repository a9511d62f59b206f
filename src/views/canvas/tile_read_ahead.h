#pragma once

#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "views/canvas/pool_jobs.h"
#include "views/canvas/quad_tiles.h"

namespace kest {

class CElevationTile;
class CQuadReader;
class CViewQuad;

/// Pictures of the tiles just beyond what a canvas shows, made on the pool behind all other work
/// while the map stands still, so that a scroll finds the strip that comes into view ready. A
/// picture is known by its quad's name and its request; it goes when it is taken, and when it is
/// forgotten. Forgetting never waits: what the pool is making then is thrown away when done. For
/// the canvas's thread.
class CTileReadAhead {
public:
    /// A picture to make, with what it needs.
    struct Job {
        QString quad;
        TilePictureRequest request;
        std::shared_ptr<const CQuadReader> reader;
        std::shared_ptr<const CElevationTile> elevations;
    };

    CTileReadAhead();
    ~CTileReadAhead();
    CTileReadAhead(const CTileReadAhead&) = delete;
    CTileReadAhead& operator=(const CTileReadAhead&) = delete;

    /// The name under which the pictures of `quad`, which has a leaf, are known.
    static QString NameOf(const CViewQuad& quad);

    /// Whether the picture of this tile is held or being made.
    bool Holds(const QString& quad, int column, int row) const;
    void Start(std::vector<Job> jobs);
    /// The picture of the tile, once made: empty when it was not asked for, could not be read, or
    /// was asked for otherwise, and also when it has not been begun, which then it never will be.
    std::optional<CMapImage> Take(const QString& quad, const TilePictureRequest& request);
    /// Forgets the tiles outside `area`, and all of them for an empty one.
    void KeepWithin(const CGeoRect& area);
    /// The bytes of pixels in the pictures that are made and still wanted.
    size_t HeldBytes() const;
    /// The reader of `quad` that jobs have used, if they still may.
    std::shared_ptr<const CQuadReader> FindReader(const QString& quad) const;

private:
    struct Entry {
        Job job;
        std::optional<CMapImage> picture;
        bool wanted = true;
    };
    struct Batch;

    Entry* Find(const QString& quad, int column, int row, Batch** batch, size_t* index) const;
    static void Forget(Batch& batch, size_t index);
    /// Lets go of batches of which nothing is wanted and nothing is being made.
    void Prune();

    std::vector<std::unique_ptr<Batch>> m_batches;
};

}  // namespace kest
