// The datum-shift and declination grids of the lower 48 states, read from the data folder and
// interpolated across their whole area.

#include "fuzz/fuzz_input.h"
#include "geo/datum_shifter.h"
#include "geo/mag_declination.h"
#include "platform/services/qt_text.h"

namespace {

using kest::CGeoPoint;

constexpr int kSteps = 8;

/// The grids are read in turn, so those of Alaska and Hawaii must be there; zeros will do.
QString DataFolder() {
    static const QString folder = [] {
        kest::fuzz::WriteInput(kest::Bytes(162'578), "AK_SHFT.KSP");
        kest::fuzz::WriteInput(kest::Bytes(112'962), "HI_SHFT.KSP");
        return kest::FromPath(kest::fuzz::WriteInput({}, "USA_SHFT.KSP").parent_path()) + '/';
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString folder = DataFolder();
    kest::fuzz::WriteInput({data, size}, "USA_SHFT.KSP");
    kest::fuzz::WriteInput({data, size}, "USA_MD10.KSP");
    kest::CDatumShifter shifter(folder);
    shifter.LoadGrids();
    kest::CMagDeclination declination(folder);
    declination.LoadRegion("US1");

    // Past both edges, and on them.
    for (int i = -1; i <= kSteps + 1; ++i) {
        for (int j = -1; j <= kSteps + 1; ++j) {
            const CGeoPoint point =
                CGeoPoint::FromDegrees(-125 + 59.0 * i / kSteps, 24 + 26.0 * j / kSteps);
            shifter.GetShift(point, kest::DatumShift::kToNad27);
            shifter.GetShift(point, kest::DatumShift::kToNad83);
            declination.GetDeclination(point);
        }
    }
    return 0;
}
