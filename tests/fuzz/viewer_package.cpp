// A map package for the handheld viewer, as Palmbridge reads one that the program compiled and
// converts it for a Palm device, and as it reads one converted before and converts it back.

#include "handheld/palmbridge/errors.h"
#include "handheld/palmbridge/package/map_package.h"
#include "handheld/palmbridge/package/palm_conversion.h"
#include "handheld/palmbridge/progress.h"

namespace {

using namespace kest::palmbridge;

struct SilentProgress final : Progress {
    void SetRange(size_t, size_t) override {}
    bool Step() override { return false; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (const bool forPalm : {true, false}) {
        try {
            CMapPackage package;
            package.Read({data, size});
            SilentProgress progress;
            forPalm ? void(ConvertForPalm(package, {.colors = ColorType::Greys4}, progress))
                    : ConvertFromPalm(package);
            package.Serialize();
        } catch (const CMiscException&) {
            // The message that the user sees.
        }
    }
    return 0;
}
