#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "geo/geo_rect.h"

namespace kest {

/// The bits of a branch's kind word and of search masks, numbered from 1.
enum CatalogBit {
    kBitRemovable = 1,
    kBitHardDisk = 2,
    kBitPresent = 4,  ///< the folder is reachable, or the disc is in a drive
    kBitNad83 = 5,
    kBitNad27 = 6,
    kBitTiled = 7,       ///< map series only: a block that stands for a whole grid of cells
    kBitSeriesCell = 8,  ///< map series only
    kBitFirstLevel = 9,
};

constexpr uint32_t FlagOf(int bit) { return 1U << (bit - 1); }

/// The flag of map level 1 to 8, and no flag for any other number.
constexpr uint32_t LevelFlag(int level) {
    return level >= 1 && level <= 8 ? FlagOf(kBitFirstLevel + level - 1) : 0;
}

constexpr uint32_t kDriveFlags = FlagOf(kBitRemovable) | FlagOf(kBitHardDisk);
constexpr uint32_t kAllLevelFlags = 0xff00;
/// Levels 1 to 5, the ones that maps are published in.
constexpr uint32_t kMapLevelFlags = 0x1f00;

struct CatalogBranch;

/// One quad of a catalog. Its kind is the MapType of its owner.
struct CatalogLeaf {
    static constexpr size_t kNameLength = 8;

    /// The file name without ".ksq".
    QString GetName() const { return QString::fromStdString(name); }

    std::string name;
    CGeoRect bBox;
    CatalogBranch* owner = nullptr;
};

/// A drive, a folder, or a nameless group of the quads of one kind in a folder. It holds either
/// branches or leaves, and its box, kind and counts sum up everything below it.
struct CatalogBranch {
    static constexpr size_t kNameLength = 20;

    bool HasFlags(uint32_t mask) const { return (MapType & mask) == mask; }
    bool HasLevel(int level) const { return (MapType & LevelFlag(level)) != 0; }

    /// A piece of a path with its backslash. Longer folder names take a chain of branches.
    std::string name;
    CGeoRect bBox;
    int32_t iNumBranches = 0;  ///< at all depths
    int32_t iNumLeaves = 0;    ///< at all depths
    uint32_t MapType = 0;
    CatalogBranch* parent = nullptr;
    std::vector<std::unique_ptr<CatalogBranch>> children;
    std::vector<std::unique_ptr<CatalogLeaf>> leaves;
};

}  // namespace kest
