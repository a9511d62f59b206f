// A picture in any format the codecs know: map tiles, overview pictures, symbols and photos.

#include "fuzz/fuzz_input.h"
#include "imaging/image_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kest::RasterImage image;
    const bool failed = kest::Failed(kest::DecodeImage({data, size}, image));
    kest::fuzz::Expect(failed == image.IsEmpty(), "a picture exactly when the decoding succeeds");
    return 0;
}
