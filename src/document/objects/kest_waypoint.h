#pragma once

#include <cstdint>
#include <optional>

#include "document/objects/kest_object.h"
#include "document/objects/waypoint_label.h"
#include "document/styles/kest_symbol_style.h"

namespace kest {

/// The time of a waypoint that has none, as one read from a receiver whose records carry no time.
inline constexpr int64_t kNoTime = 0;

class CWaypointList;

/// A named point that GPS receivers exchange and GPS routes run through.
class CKestWaypoint final : public CKestObject {
public:
    /// "No elevation" as the editor stores it. Files also hold kNoElevation converted to
    /// centimetres, so ask HasElevation and do not compare with this.
    static constexpr int32_t kNoElevationCm = -3276800;
    /// What receivers and the GPS list take for an elevation lies above this; both of the stored
    /// values for "no elevation" lie below it.
    static constexpr int32_t kLowestShownElevationCm = -30000;

    /// US survey feet, rounded to whole centimetres.
    static int32_t FeetToCentimetres(double feet);

    CKestWaypoint() : CKestObject(KestObjectType::Waypoint) {}
    CKestWaypoint(const QString& name, CGeoPoint position, double elevationFeet, int64_t time = 0,
                  const QString& comment = {});

    const QString& GetName() const { return m_strName; }
    /// Checks nothing: see CKestDoc::ValidateWaypointName.
    void SetName(const QString& name);

    bool HasElevation() const;
    /// Whole feet, or kNoElevation.
    int GetElevationFeet() const;
    bool IsInCurrentRegion() const;

    /// Sets the pixel extent from the symbol, with room for the label, and the display bounds.
    void RecalcBounds();
    /// A waypoint shrinks with the map but never grows.
    void CalcDisplayBounds(int unitsPerPixelY, int unitsPerPixelX, double zoom) override;
    /// Only the symbol is hit, never the label.
    bool HitTest(CGeoPoint point) const override;
    LevelMask GetLevelMask() const override { return LevelsOf(m_pSymbolStyle); }

    /// Draws the symbol on (x, y) and the label that the preferences ask for. `withComment` (under
    /// the mouse) and `legEnd` (of the view's hot leg) give a full, boxed label that moves to the
    /// left rather than run past `clientRight`.
    void Draw(QPainter& painter, int x, int y, bool withComment = false, bool legEnd = false,
              int clientRight = 0) const;
    QString GetLabelText(bool withComment, bool legEnd) const;

    /// What the label that Draw shows when nothing singles the waypoint out is made of.
    struct LabelRequest {
        QString text;
        bool boxed = false;
    };
    /// That label's text and look when they have changed since it was last shaped, else nothing.
    /// A view shapes many such labels at once on its workers, and gives each back by TakeLabel
    /// before it draws. Both for the user-interface thread.
    std::optional<LabelRequest> GetUnshapedLabel() const;
    void TakeLabel(CWaypointLabel::Shaped shaped) const;
    /// Renders that label ahead of Draw, on any thread, as CWaypointLabel::Prepare says; Draw
    /// composes it until ReleaseLabel or a change of the label.
    void PrepareLabel(double pixelRatio) const { m_label.Prepare(pixelRatio); }
    void ReleaseLabel() const { m_label.Release(); }

    /// Centres the map on the waypoint, or says that it lies outside the region.
    void ShowOnMap() const;
    /// Runs the waypoint editor, with `goTo` after showing the waypoint on the map. Returns
    /// whether the waypoint was changed.
    bool Edit(bool goTo);

    /// What follows the folder and style numbers in a record.
    void ReadKso(CKestArchive& archive);
    void WriteKso(CKestArchive& archive) const;
    /// Reads the record of a GPS file.
    void Serialize(CLegacyArchive& archive);

    /// In centimetres.
    int32_t m_nElevation = kNoElevationCm;
    /// Seconds since 1970 UTC, or kNoTime.
    int64_t m_tTime = 0;
    QString m_strComment;
    /// The 1-based place of the waypoint in the file last written.
    int m_nFileNumber = 0;
    /// Null for the standard waypoint icon.
    StyleRef<CKestSymbolStyle> m_pSymbolStyle;

private:
    friend class CWaypointList;

    QString m_strName;
    /// What the label shows when nothing singles the waypoint out, for it changes seldom and a
    /// map may draw thousands of labels a paint.
    struct LabelKey {
        bool operator==(const LabelKey&) const = default;
        QString name;
        CGeoPoint position;
        int names = -1, coords = -1, backdrops = -1, format = -1, datum = -1;
    };
    LabelKey CurrentLabelKey() const;

    mutable LabelKey m_labelKey;
    mutable CWaypointLabel m_label;
    /// The list that has the name in its index, and a number that grows along that list.
    CWaypointList* m_list = nullptr;
    uint64_t m_order = 0;
};

}  // namespace kest
