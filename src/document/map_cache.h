#pragma once

#include <QStringList>
#include <vector>

#include "geo/geo_point.h"
#include "platform/base/types.h"

namespace kest {

class CAppHost;

/// Keeps the maps around the user's position at hand while data discs are swapped, as copies in
/// the folder "TEMP" of the data folder.
class CMapCache {
public:
    explicit CMapCache(CAppHost& app) : m_app(app) {}

    /// If the user agrees, copies the quads of `level` near `center` from the discs in the drives,
    /// in place of those copied for other places. The first failure ends the work and gives false.
    bool CacheMaps(CGeoPoint center, int level);

    /// Deletes the folder. Returns whether that succeeded.
    bool Clear();

private:
    struct QuadOnDisc {
        QString name;
        Path source;
    };
    /// The quads that are wanted near a place: every name, and those still to be copied.
    struct NearbyQuads {
        QStringList names;
        std::vector<QuadOnDisc> toCopy;
    };

    NearbyQuads FindNearbyQuads(CGeoPoint center, int level) const;
    /// Makes room by removing the copies that are not nearby, then copies the rest.
    bool CopyQuads(const NearbyQuads& nearby);
    Path GetFolder() const;
    bool AskCacheMaps();
    bool RemoveQuadsOtherThan(const QStringList& nearby);

    CAppHost& m_app;
    /// Upper-case names without the extension.
    QStringList m_strCachedQuads;
    /// The user's standing answers, which last for the run.
    bool m_bAlwaysCache = false;
    bool m_bNeverCache = false;
};

}  // namespace kest
