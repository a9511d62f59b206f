// A picture in any format the codecs know: map tiles, overview pictures, symbols and photos.

#include "imaging/image_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kest::RasterImage image;
    (void)kest::DecodeImage({data, size}, image);
    return 0;
}
