#pragma once

#include <QString>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/base/types.h"

namespace kest {

/// The name of the one top folder of a data disc, such as "CA_D03". Its catalog and its record of
/// modification times carry the same name.
struct DiscName {
    /// In any case; nothing unless the product is known and the number is 1 to 17.
    static std::optional<DiscName> Parse(const QString& name);
    /// Whether `name` is built like a disc name, whatever its product and number.
    static bool HasDiscShape(const QString& name);

    QString ToString() const;
    bool operator==(const DiscName&) const = default;

    QString code;  ///< upper case
    int number = 0;
};

/// A disc folder as found on a drive.
struct DiscFolder {
    DiscName name;
    Path path;
    char drive = 0;  ///< the letter, for a disc in a drive
};

/// The disc folders directly in `root`.
std::vector<DiscFolder> ListDiscFolders(const Path& root);
/// The disc folders on top of the removable and optical drives.
std::vector<DiscFolder> ListInsertedDiscs();

/// `path` up to and including its last disc folder, without a slash; empty when it has none.
QString FindDiscFolderInPath(const QString& path);

/// False when the disc has a map folder of a known layout that holds no quads.
bool CheckDiscLayout(Path discPath);

/// Tells 7.5-minute quads of the two disc sets apart by the first letters of their names.
struct QuadNameTally {
    void Add(std::string_view name);

    int startingWithN = 0;
    int startingWithQ = 0;
};

/// Estimates the edition (0 to 2) of a disc from what is on it; nothing when that does not tell,
/// or when the product has no editions.
std::optional<int> EstimateDiscEdition(const DiscFolder& disc);

}  // namespace kest
