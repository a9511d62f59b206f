#pragma once

#include <array>
#include <functional>
#include <optional>
#include <unordered_set>
#include <utility>

#include "document/document_dialogs.h"
#include "document/document_hosts.h"
#include "document/format/position_record.h"
#include "document/map_cache.h"
#include "document/objects/kest_group.h"
#include "document/overview_tile.h"
#include "mapdata/map_level.h"
#include "platform/services/document.h"

namespace kest {

class CLegacyDocument;

/// To PromptGpsRouteName, a route that has no name yet; from it, that the user cancelled.
inline const QString kNoRouteName = QStringLiteral("?");

/// How every failure to open a map document is told: the file, then `cause`.
void ReportOpenFailure(const Path& path, const QString& cause,
                       const QString& caption = "KEST! Document Error");

/// The user's map document: all objects, the levels of the current region, and the rules that
/// keep waypoints and GPS routes fit for a receiver. One object serves for the whole run, and
/// GetActiveDocument() returns it. It needs the style table, which must outlive it.
///
/// Add, change and delete objects through m_rootGroup or the services below, then call
/// OnObjectsChanged or SetModifiedFlag. CDocumentObserver hears of the results.
class CKestDoc final : public Document, public NewestInstance<CKestDoc> {
public:
    static constexpr int kMaxLevels = 15;
    /// The places in m_aOverviewTiles, which are also the overview codes of the level table.
    enum OverviewPicture { kBottomOverview, kTopOverview };

    /// Empties the map cache. There is no region until the first New or Open.
    explicit CKestDoc(CAppHost& app);

    CAppHost& GetAppHost() const { return m_app; }

    // Commands. Each asks its own questions and reports its own failures. To open a file, call
    // OpenDocumentFile.

    /// New and Close: offers to save, then leaves an empty, untitled document.
    bool OnNewDocument() override;
    bool OnFileSave();
    bool OnFileSaveAs();
    void OnMergeKso();
    void OnMergeKsg();
    void OnRemoveDuplicates();

    /// A file that is refused leaves the document as it was. One that turns out damaged leaves
    /// what could be read, untitled. An older document is converted, after a backup.
    bool OnOpenDocument(const Path& path) override;
    /// A failure leaves the old file and the modified flag.
    bool OnSaveDocument(const Path& path) override;
    /// Writes the package for the handheld map viewer, and leaves the modified flag alone.
    bool SaveWithMapData(const Path& path);
    /// Adds the contents of a document from the handheld map viewer, its notes in a folder of
    /// their own. False, without a message, when it is damaged; what was read stays.
    bool LoadFromFile(ByteSpan file);
    void DeleteContents() override;
    void PreCloseFrame() override;

    QString GetDocTitle() const { return GetTitle(); }
    /// Gives the frame a title with the name, the level and the size of the map shown.
    void UpdateTitle();
    /// Where the map view stands; before it shows a map, where it is to start.
    MapPosition GetMapPosition() const;
    void SetStartPosition(const MapPosition& position);
    /// The bounds of what shows on the most detailed level.
    CGeoRect GetDocumentRect();

    // The region and its levels.

    /// Sets up "US1", "AK1", "HI1" or the placeholder "???"; only the first three characters
    /// count, in any case. Unless `quiet`, the map view, the declination, the data folders and the
    /// overview pictures follow. False for another code, which leaves the region not ready.
    bool SetRegion(const QString& code, bool quiet);
    /// The width or height of a tile in the units of CGeoPoint, on a level of the region or on
    /// the overview levels 11 and 12. 0 for any other level.
    double GetTileSize(int level, bool width) const;
    /// The same in pixels, where 0 also means "derived from the other side".
    int GetTilePixels(int level, bool width) const;
    /// "Level 3 of 5, 500K Map Series"; empty for a level that the region lacks.
    QString FormatLevelName(int level) const;

    /// See CMapCache.
    bool CacheMapsToTemp(CGeoPoint center, int level) { return m_cache.CacheMaps(center, level); }
    bool ClearMapCache() { return m_cache.Clear(); }

    // Waypoints. Names compare without regard to case; searching and adding take constant time.

    /// Unless `forceNew`, a waypoint of that name within 100 feet is returned instead of a new
    /// one, and takes the values if `time` is later than its own. The name is not checked: follow
    /// with ValidateWaypointName or, after many, EnsureUniqueWaypointNames.
    CKestWaypoint* AddWaypoint(const QString& name, CGeoPoint position, int elevationFeet,
                               int64_t time = 0, const QString& message = {},
                               bool forceNew = false);
    /// Takes it out of every GPS route as well. For many, see CKestGroup::DeleteWaypoints.
    void DeleteWaypoint(CKestWaypoint* waypoint, bool notify = true);
    /// Puts an equal waypoint at the end of the list in the place of `waypoint`, which it deletes.
    CKestWaypoint* RecreateWaypoint(CKestWaypoint* waypoint);
    /// The first of that name other than `exclude`, or null.
    CKestWaypoint* FindOtherWaypoint(const QString& name, const CKestWaypoint* exclude) const;
    /// The last of that name, or null.
    CKestWaypoint* FindWaypoint(const QString& name) const;
    /// Whether the receiver accepts every character, counting those in `extra` and a to z.
    static bool IsValidGpsName(const QString& name, const QString& extra = {});
    /// The next automatic number, such as "001".
    QString MakeUniqueWaypointName() const;
    /// What ValidateWaypointName asks for: a name that suits the receiver and is free, or one
    /// that is free, for names read from a file or a receiver, which an upload makes fit.
    enum class NameRule { FitAndUnique, Unique };
    /// Asks until `name` meets `rule`, and returns it; empty when cancelled. The user may choose
    /// to have `waypoint` replace the one that has the name. A name suits the receiver within
    /// `limits`, or within those of its settings (MaxWaypointChars) when none are given, for a
    /// receiver whose uploads take names of a length of their own.
    QString ValidateWaypointName(QString name, QString suggestion, CKestWaypoint* waypoint,
                                 NameRule rule = NameRule::FitAndUnique,
                                 const std::function<GpsNameLimits()>& limits = {});
    /// After an import: joins namesakes less than 100 feet apart, has the others renamed, and
    /// deletes repeated GPS routes. Unique names stay as they are, whatever the receiver takes.
    /// When the user cancels the naming of a waypoint for which `dropOnCancel` holds, that
    /// waypoint is deleted; any other gets the next number, and the user chooses whether the rest
    /// are numbered without asking.
    void EnsureUniqueWaypointNames(
        const std::function<bool(const CKestWaypoint&)>& dropOnCancel = {});
    /// Whether the waypoint's name is one that another has, and EnsureUniqueWaypointNames is yet
    /// to settle it: the GPS list leaves such a waypoint out until it is settled.
    bool IsAwaitingName(const CKestWaypoint* waypoint) const {
        return m_awaitingNames.contains(waypoint);
    }

    // GPS routes. Their names compare exactly.

    CKestGpsRoute* AddGpsRoute(const QString& name);
    void DeleteGpsRoute(CKestGpsRoute* route);
    /// The first of that name other than `exclude`; null for an empty name.
    CKestGpsRoute* FindGpsRoute(const QString& name, const CKestGpsRoute* exclude = nullptr) const;
    /// The first free one of "R01", "R02"...
    QString GetNewGpsRouteName() const;
    /// Returns `name` if it suits the receiver and is free, and otherwise asks; for kNoRouteName
    /// it asks at once, showing `defaultName`. A route being renamed passes itself as `self`.
    QString PromptGpsRouteName(QString name, const QString& defaultName,
                               const CKestGpsRoute* self = nullptr);
    static bool IsSameGpsRoute(const CKestGpsRoute& a, const CKestGpsRoute& b);

    // All objects.

    /// Marks the document modified, brings the bounds of the GPS routes up to date and tells the
    /// observers. Takes time for every leg and list row, so call it once per batch.
    void OnObjectsChanged(const CKestObject* object, bool rebuildRoutes);
    void RefreshGpsList() { AnnounceGpsListChanged(); }
    void DeleteRoute(CKestRoute* route) { m_rootGroup.m_lstRoutes.Delete(route); }
    /// Deletes anything but a waypoint or a GPS route, and marks the document modified.
    bool DeleteObject(CKestObject* object);
    /// What a click at `point` hits: with `gpsOnly` a waypoint or a GPS route, else another kind.
    CKestObject* ObjectFromPoint(CGeoPoint point, bool gpsOnly);

    CKestGroup m_rootGroup;
    /// Kept from the file and written back.
    QString m_strLabel;

    int m_nLevels = 0;
    /// By level number, from 1 to m_nLevels.
    std::array<MapLevel, kMaxLevels + 1> m_aLevels;
    std::array<COverviewTile, 2> m_aOverviewTiles;
    /// Whether magnetic bearings are available in the region.
    bool m_bDeclination = false;
    /// No map is drawn while this is false.
    bool m_bRegionReady = false;
    bool m_bNoRegionYet = true;
    /// Makes the next New ask for the region.
    bool m_bChooseRegion = false;

    /// The size of the map that the handheld map viewer asked for, for the map compilation.
    int m_nViewerMapWidth = 0;
    int m_nViewerMapHeight = 0;

private:
    void OnTitleChanged() override { UpdateTitle(); }

    bool OfferToSave();
    void ChooseRegionOfNewDocument();
    void SetUntitledPath();
    void RememberFolder();
    bool WriteFile(const Path& path, bool withMapData);

    Path CopyFromCdIfNeeded(const Path& path) const;
    bool OpenContents(const Path& path, ByteSpan file);
    bool ConvertLegacy(const Path& path, CLegacyDocument& legacy);
    void KeepRemainsUntitled();
    void MergeContents(const Path& path, ByteSpan file);
    void MergeLegacy(CLegacyDocument& legacy);
    std::optional<std::pair<Path, Bytes>> ChooseFileToMerge(const QString& title,
                                                            const QString& filter);
    void OnContentsAdded();

    const MapLevel& GetTileLevel(int level) const;
    void LoadDeclination();
    void LoadOverviewPictures();

    void ReplaceWaypoint(CKestWaypoint* old, CKestWaypoint* replacement);
    bool RemoveRepeatedGpsRoutes();

    CAppHost& m_app;
    CMapCache m_cache;
    std::unordered_set<const CKestWaypoint*> m_awaitingNames;
    MapPosition m_startPosition;
};

/// Null while there is none.
inline CKestDoc* GetActiveDocument() { return CKestDoc::Newest(); }

}  // namespace kest
