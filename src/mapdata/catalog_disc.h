#pragma once

#include <QString>

namespace kest {

struct CatalogBranch;

/// The state of one data disc of a registered product.
struct CCatalogDisc {
    /// Values of RequestLevel. The discs that are needed most are asked for first.
    static constexpr int kNotRequested = 0;
    static constexpr int kNeededMost = 1;
    static constexpr int kAlsoNeeded = 2;

    void Reset() { *this = {.DiscSet = DiscSet}; }

    /// The disc folder where it was last seen, with a trailing slash; "0:\CA_D03\" while only its
    /// catalog is known.
    QString Path;
    int DiscSet = 0;  ///< 1 when its 7.5-minute quads are named "Q...", 2 for "N..."
    bool Mounted = false;
    int RequestLevel = kNotRequested;
    bool NeverAsk = false;
    bool Declined = false;
    bool LayoutOk = false;
    bool LayoutTested = false;
    bool OnHardDisk = false;
    CatalogBranch* Branch = nullptr;  ///< in the manager's tree; null without a catalog
};

}  // namespace kest
