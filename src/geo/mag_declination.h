#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>

#include "geo/geo_rect.h"
#include "platform/services/qt_clock.h"

namespace kest {

/// The magnetic declination: from a grid file for the lower 48 states or for Alaska
/// (docs/formats/geodetic_grids.md), and from a built-in model for Hawaii.
class CMagDeclination {
public:
    using Today = std::function<QDateTime()>;

    explicit CMagDeclination(QString dataFolder, Today today = LocalDateTimeNow);

    /// Loads the newest complete file of region "US1" or "AK1", unless it is loaded already; if
    /// there is none, no grid is left. "HI1" succeeds and other codes fail, both changing nothing.
    bool LoadRegion(const QString& regionCode);

    /// Today's declination in degrees, east positive; 0 outside the loaded grid and Hawaii.
    double GetDeclination(CGeoPoint point) const;

    /// Empty when no grid is loaded.
    const CGeoRect& GetLoadedBox() const { return m_loadedBox; }
    /// 0 when no grid is loaded.
    int GetModelYear() const { return m_modelYear; }

private:
    bool LoadGrid(const QString& prefix, const CGeoRect& box);
    bool IsInGrid(CGeoPoint point) const;
    double GetGridDeclination(CGeoPoint point) const;
    double GetHawaiiDeclination(CGeoPoint point) const;
    double YearsSince(int year) const;

    QString m_dataFolder;
    Today m_today;
    int m_modelYear = 0;
    QByteArray m_grid;
    CGeoRect m_loadedBox;
};

}  // namespace kest
