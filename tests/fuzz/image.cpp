// A picture in any format the codecs know: map tiles, overview pictures, symbols and photos, at
// each depth that one of the program's readers asks for.

#include "fuzz/fuzz_input.h"
#include "imaging/image_codec.h"

namespace {

// The file's own (0), the legend's pictures (8), tiles, photos and the handheld's maps (24), and
// the pictures of the N kit with an alpha channel (32).
constexpr int kDepths[] = {0, 8, 24, 32};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (const int depth : kDepths) {
        kest::RasterImage image;
        const bool failed = kest::Failed(kest::DecodeImage({data, size}, image, depth));
        kest::fuzz::Expect(failed == image.IsEmpty(),
                           "a picture exactly when the decoding succeeds");
        kest::fuzz::Expect(failed || depth == 0 || image.BitsPerPixel() == depth,
                           "a picture of the depth asked for");
    }
    return 0;
}
