#pragma once

#include <QString>

namespace kest {

class CGeoPoint;

/// The user's answer when asked for another disc.
struct DiscAnswer {
    bool retry = false;
    bool neverAsk = false;
};

/// What the catalog manager needs of the application.
class CCatalogHost {
public:
    virtual ~CCatalogHost() = default;

    /// The data folder, with a trailing slash.
    virtual QString GetDataPath() const = 0;
    /// "US1", "AK1" or "HI1".
    virtual QString GetRegionCode() const = 0;
    virtual bool HasRegionDefinition() const = 0;
    /// The level below which areas without maps are dimmed may have changed.
    virtual void UpdateDimUnavailableLevel() = 0;

    /// The user is about to swap discs: a chance to keep the maps around `center` at hand.
    virtual void CacheMapsToTemp(const CGeoPoint& center, int level) = 0;
    virtual DiscAnswer AskForOtherDisc(const QString& prompt, const QString& discList) = 0;
    /// Asks for a disc that was never in a drive; true when the user says that it is in.
    virtual bool AskForUnseenDisc(const QString& discName) = 0;
};

/// For everything that keeps pointers into the catalog tree, which means every map view.
class CCatalogListener {
public:
    virtual ~CCatalogListener() = default;

    /// The tree is about to be emptied: drop every quad now.
    virtual void OnCatalogsClearing() = 0;
    /// ReloadCatalogs has finished: find the quads again and redraw.
    virtual void OnCatalogsReloaded() = 0;
    /// The My Maps folder has changed, which the tree will show after the next reload.
    virtual void OnMyMapsChanged() {}
};

}  // namespace kest
