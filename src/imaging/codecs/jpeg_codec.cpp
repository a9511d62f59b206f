/*
 * Reads and writes JPEG through libjpeg, whose errors end in a long jump. DecodeJpeg() and
 * EncodeJpeg() own the library's state, while Decompress() and Compress() set the jump target and
 * drive the library. Failure and success both return to the owner, which then destroys the state.
 * The encoder's output goes to a vector that grows as it fills and is trimmed at the end.
 */
#include <algorithm>
#include <csetjmp>
#include <cstdio>

#include "imaging/codecs/codecs.h"

// The library's header needs <cstdio> before it.
#include <jerror.h>
#include <jpeglib.h>

namespace kest::codecs {
namespace {

/// Turns the library's errors into a jump to `recover`. The function that sets it must create
/// nothing that has a destructor.
struct ErrorTrap : jpeg_error_mgr {
    ErrorTrap() {
        // This fills in all the handlers, so it must precede the replacements.
        jpeg_std_error(this);
        error_exit = Jump;
        // Other warnings and trace messages are dropped, and decoding goes on.
        emit_message = [](j_common_ptr codec, int level) {
            // The library would go on and make up the missing part of the picture.
            const int code = codec->err->msg_code;
            if (level < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER)) Jump(codec);
        };
    }
    static void Jump(j_common_ptr codec) {
        std::longjmp(static_cast<ErrorTrap*>(codec->err)->recover, 1);
    }
    ImageError Error() const {
        return msg_code == JERR_OUT_OF_MEMORY ? ImageError::OutOfMemory : ImageError::BadJpeg;
    }

    std::jmp_buf recover;
};

/// Lets the encoder write into a vector.
struct VectorDestination : jpeg_destination_mgr {
    explicit VectorDestination(Output& target) : bytes(target) {
        init_destination = [](j_compress_ptr codec) { Of(codec).Grow(); };
        empty_output_buffer = [](j_compress_ptr codec) -> boolean {
            Of(codec).Grow();
            return TRUE;
        };
        term_destination = [](j_compress_ptr codec) {
            // Cuts off the unused end: 65536 bytes with 5536 free leave 60000.
            Of(codec).bytes.resize(Of(codec).bytes.size() - codec->dest->free_in_buffer);
        };
    }
    static VectorDestination& Of(j_compress_ptr codec) {
        return *static_cast<VectorDestination*>(codec->dest);
    }
    // Called at the start and when the buffer is full, so all of `bytes` counts as used. From
    // empty, the size goes to 32768 and then doubles. Resizing may move the data, so the library's
    // pointer is set anew each time.
    void Grow() {
        const size_t used = bytes.size();
        bytes.resize(std::max<size_t>(2 * used, 1 << 15));
        next_output_byte = bytes.data() + used;
        free_in_buffer = bytes.size() - used;
    }

    Output& bytes;
};

J_COLOR_SPACE ColorSpace(int bitsPerPixel) {
    return bitsPerPixel == 8 ? JCS_GRAYSCALE : bitsPerPixel == 24 ? JCS_EXT_BGR : JCS_EXT_BGRA;
}

ImageError Decompress(jpeg_decompress_struct& codec, ErrorTrap& trap, Input bytes,
                      Decoding& decoding) {
    // Set before the library is first called, since creating the codec can already fail.
    if (setjmp(trap.recover)) return trap.Error();
    jpeg_create_decompress(&codec);
    jpeg_mem_src(&codec, bytes.data(), bytes.size());
    jpeg_read_header(&codec, TRUE);
    decoding.info.width = static_cast<int>(codec.image_width);
    decoding.info.height = static_cast<int>(codec.image_height);
    decoding.info.bitsPerPixel = codec.num_components == 1 ? 8 : 24;
    if (!decoding.image) return ImageError::None;

    // A grey file is delivered in colour too if 24 or 32 bits are preferred.
    if (decoding.preferredBits >= 24) decoding.info.bitsPerPixel = decoding.preferredBits;
    const ImageInfo& info = decoding.info;
    // The image needs no filling: each row is written below, and a file that ends early is an
    // error.
    const auto error = decoding.image->AllocateUnfilled(info.width, info.height, info.bitsPerPixel);
    if (Failed(error)) return error;
    codec.out_color_space = ColorSpace(decoding.info.bitsPerPixel);
    jpeg_start_decompress(&codec);
    while (codec.output_scanline < codec.output_height) {
        JSAMPROW row = decoding.image->Row(static_cast<int>(codec.output_scanline));
        jpeg_read_scanlines(&codec, &row, 1);
    }
    return ImageError::None;
}

ImageError Compress(jpeg_compress_struct& codec, ErrorTrap& trap, VectorDestination& destination,
                    const RasterImage& image, const EncodeOptions& options) {
    // From this quality on colour keeps its full resolution, which thin coloured lines need.
    constexpr int kFullColorQuality = 90;

    if (setjmp(trap.recover)) return trap.Error();
    jpeg_create_compress(&codec);
    // Creating the codec clears this field, so the destination can only be set afterwards.
    codec.dest = &destination;
    codec.image_width = image.Area().Width();
    codec.image_height = image.Area().Height();
    codec.input_components = image.BytesPerPixel();
    codec.in_color_space = ColorSpace(image.BitsPerPixel());
    jpeg_set_defaults(&codec);
    jpeg_set_quality(&codec, options.quality, TRUE);
    if (options.quality >= kFullColorQuality) {
        // For colour, jpeg_set_defaults() gives the first component factors of 2, which halves the
        // resolution of the others, so this has to come after it.
        codec.comp_info[0].h_samp_factor = codec.comp_info[0].v_samp_factor = 1;
    }
    codec.density_unit = 1;  // per inch
    codec.X_density = codec.Y_density = static_cast<UINT16>(options.dotsPerInch);
    jpeg_start_compress(&codec, TRUE);
    for (int y = 0; y < image.Area().Height(); ++y) {
        // The library takes a pointer to writable rows but only reads them.
        JSAMPROW row = const_cast<uint8_t*>(AreaRow(image, y).data());
        jpeg_write_scanlines(&codec, &row, 1);
    }
    jpeg_finish_compress(&codec);
    return ImageError::None;
}

}  // namespace

ImageError DecodeJpeg(Input bytes, Decoding& decoding) {
    ErrorTrap trap;
    // Zeroed, so that destroying it is valid even if its creation failed.
    jpeg_decompress_struct codec{};
    codec.err = &trap;
    const ImageError error = Decompress(codec, trap, bytes, decoding);
    jpeg_destroy_decompress(&codec);
    return error;
}

ImageError EncodeJpeg(const RasterImage& image, const EncodeOptions& options, Output& bytes) {
    ErrorTrap trap;
    VectorDestination destination(bytes);
    jpeg_compress_struct codec{};
    codec.err = &trap;
    const ImageError error = Compress(codec, trap, destination, image, options);
    jpeg_destroy_compress(&codec);
    return error;
}

}  // namespace kest::codecs
