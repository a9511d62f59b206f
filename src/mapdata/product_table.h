#pragma once

#include <QString>
#include <QStringList>

namespace kest {

class CGeoPoint;

/// The fixed table of map products. A product's two-letter code also names its discs and their
/// catalogs. Product codes are not state codes: MA is the Mid-Atlantic, NB is Nebraska and NE
/// the Northeast.
class CProductTable {
public:
    static constexpr int kProductCount = 80;
    static constexpr int kMaxDiscs = 17;

    static constexpr char kBywayRover[] = "BW";
    static constexpr char kHandheldViewer[] = "PK";
    static constexpr char kContinentalSet[] = "QK";
    static constexpr char kGpsEdition[] = "QG";
    static constexpr char kInstallerDisc[] = "QN";
    static constexpr char kStreetDiscs[] = "QW";

    /// By the first two characters, in any case.
    static bool IsKnownProductCode(const QString& code);
    /// By the first two characters, in upper case only. Regions and cities count as states.
    static bool IsStateProduct(const QString& code);
    static bool IsValidDiscNumber(int number) { return number >= 1 && number <= kMaxDiscs; }

    /// The row of exactly this code, or -1.
    static int GetProductIndex(const QString& code);
    /// The code of a row followed by "1"; empty outside the table.
    static QString GetProductCode(int index);
    /// The name shown in prompts, by the first two characters in upper case; empty if unknown.
    static QString GetProductName(const QString& code);
    /// The states whose data the product with exactly this code carries.
    static QStringList GetProductStates(const QString& code);
    /// Returns 0 and sets `center` for a city-area pack; otherwise returns -1.
    static int GetProductCenter(const QString& code, CGeoPoint& center);
};

}  // namespace kest
