#pragma once

namespace kest {

/// The pages at which the preferences can be opened.
enum PrefPageIndex : int {
    kPrefPageUnits = 0,
    kPrefPagePrint = 4,
    kPrefPageGps = 13,
    /// The last page. It is number 21 without the online exchange, and this finds it there too.
    kPrefPage3D = 22,
};

}  // namespace kest
