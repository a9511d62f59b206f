#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "geo/geo_point.h"
#include "platform/ui/dialog.h"

namespace kest {

class CKestView;

/// What the two forms of the Coordinate Locator share: the map level, the datum, and the line that
/// tells the way from the compass anchor to the position being typed. The forms show positions in
/// the user's datum; those passed in and out are NAD83.
class CCoordinateLocatorBase : public Dialog {
public:
    static constexpr int kIdDatum = 1007;
    static constexpr int kIdLevel = 1008;
    static constexpr int kIdFromLine = 1009;

    /// What the controls hold; nothing while an entry is no number or out of range.
    virtual std::optional<CGeoPoint> GetPosition() const = 0;
    int GetLevel() const { return m_levelIndex + 1; }

protected:
    using Rows = std::vector<std::pair<QString, LayoutItem>>;

    explicit CCoordinateLocatorBase(CKestView& view);

    /// Lays the form out with `rows` on top. A change to one of `controls` updates the From line.
    void SetPositionRows(Rows rows, const std::vector<int>& controls);
    /// The number in an edit, if it lies from `min` to `max`.
    std::optional<double> GetNumber(int id, double min, double max) const;

private:
    void OnInitDialog() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void UpdateFromLine();
    QString DescribeWayFrom(CGeoPoint anchor) const;

    const CKestView& m_view;
    int m_firstControl = 0;
    int m_levelIndex;
    uint32_t m_bearingFlags;
    QString m_strFrom = "First use compass tool to place anchor point";
    QString m_strDatum;
};

}  // namespace kest
