// Converting 1,000 map tiles for the handheld, against the JPEG work that cannot be avoided.

#include <cstdio>
#include <cstdlib>

#include "harness/benchmark.h"
#include "support/pictures/pictures.h"
#include "support/raster_map/raster_map_reader.h"
#include "support/raster_map/raster_map_source.h"
#include "support/temp_folder.h"

// The library's header needs <cstdio> before it.
#include <jpeglib.h>

using namespace kest;

namespace {

constexpr int kColumns = 40, kRows = 25, kSourceSize = 320, kOutputSize = 256;

/// Every tile is the same picture, with thin lines as a map has them.
test::SourceLevel MakeLevel() {
    RasterImage tile = test::MakePicture(kSourceSize, kSourceSize);
    for (int y = 0; y < kSourceSize; ++y) {
        // The lines are 17 pixels apart and shift with the row, which bends them: row 60 starts at
        // 3600 / 90 % 17 = 6, then 23, 40 and so on.
        for (int x = y * y / 90 % 17; x < kSourceSize; x += 17) tile.SetPixel(x, y, 0xA8672F);
    }
    test::SourceLevel level(tile,
                            {.east = -119.1,
                             .north = 37.9,
                             .south = 37.6,
                             .west = -119.7,
                             .tileHeight = kSourceSize,
                             .tileWidth = kSourceSize},
                            {.format = ImageFormat::Jpeg, .quality = 66});
    level.header.columns = kColumns;
    level.header.rows = kRows;
    // Fills the other 999 places with the first tile's data; number 41 goes to column 1, row 1.
    for (int i = 1; i < kColumns * kRows; ++i)
        level.tiles[{i % kColumns, i / kColumns}] = level.tiles[{0, 0}];
    return level;
}

// Decodes one source tile into `pixels`, which must hold a full source picture of three bytes a
// pixel. The library's standard error handler ends the process on a broken picture.
void Decode(const Bytes& jpeg, Bytes& pixels) {
    jpeg_error_mgr errors;
    jpeg_decompress_struct codec;
    codec.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&codec);
    jpeg_mem_src(&codec, jpeg.data(), jpeg.size());
    jpeg_read_header(&codec, TRUE);
    jpeg_start_decompress(&codec);
    while (codec.output_scanline < codec.output_height) {
        // The library reports how many rows are done, which gives the place of the next one.
        JSAMPROW row = &pixels[size_t{3} * kSourceSize * codec.output_scanline];
        jpeg_read_scanlines(&codec, &row, 1);
    }
    jpeg_destroy_decompress(&codec);
}

void Encode(Bytes& pixels) {
    jpeg_error_mgr errors;
    jpeg_compress_struct codec;
    codec.err = jpeg_std_error(&errors);
    jpeg_create_compress(&codec);
    // Starting from null makes the library allocate the output itself; it may move it while
    // growing, and the caller has to free it.
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&codec, &jpeg, &size);
    codec.image_width = codec.image_height = kOutputSize;
    codec.input_components = 3;
    codec.in_color_space = JCS_RGB;
    // The defaults depend on the input color space, so that is set before.
    jpeg_set_defaults(&codec);
    jpeg_start_compress(&codec, TRUE);
    while (codec.next_scanline < codec.image_height) {
        // Rows keep the source's stride of 960 bytes although only 256 pixels of each are used, so
        // this encodes the top left part of the picture decoded last.
        JSAMPROW row = &pixels[size_t{3} * kSourceSize * codec.next_scanline];
        jpeg_write_scanlines(&codec, &row, 1);
    }
    jpeg_finish_compress(&codec);
    jpeg_destroy_compress(&codec);
    std::free(jpeg);
}

}  // namespace

int main() {
    const test::TempFolder folder;
    test::RasterMapSource source{{MakeLevel()}};
    const double ours = bench::MedianSeconds([&] {
        bench::Require(source.Import(folder / "Bench") == kRmpOk, "the conversion failed");
    });

    // The number of tiles is read from the converted file, so the reference encodes as many as the
    // conversion produced.
    const size_t outputTiles =
        test::RasterMap(test::ReadFile(folder / "Bench.rmp")).Layer("bench1").tiles.size();
    Bytes pixels(size_t{3} * kSourceSize * kSourceSize);
    const double reference = bench::MedianSeconds([&] {
        // The least work for the job: each source tile decoded once and each output tile encoded
        // once, with no scaling or file access. Decoding comes first, as it fills the pixels that
        // Encode reads.
        for (const auto& [place, jpeg] : source.levels[0]->tiles) Decode(jpeg, pixels);
        for (size_t i = 0; i < outputTiles; ++i) Encode(pixels);
    });
    // The conversion may take up to twice the time of the JPEG work alone.
    return bench::Report("raster-map", ours, reference, 2) ? 0 : 1;
}
