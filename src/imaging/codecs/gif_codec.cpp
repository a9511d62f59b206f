/*
 * Reads the first picture of a GIF and writes a GIF with a single picture, using giflib with
 * callbacks on memory. The library's user data points to the input span, which shrinks as bytes
 * are taken, or to the output vector, which grows. Decoding has to pass over extension blocks up
 * to the first picture before its measures are known. Encoding keeps the order screen, comment,
 * picture, rows, and the closing call completes the file.
 */
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "imaging/codecs/codecs.h"

namespace kest::codecs {
namespace {

using GifReader =
    std::unique_ptr<GifFileType, decltype([](GifFileType* gif) { DGifCloseFile(gif, nullptr); })>;

// Hands out fewer bytes than wanted at the end of the input; the library takes a short count as a
// read error.
int TakeBytes(GifFileType* gif, GifByteType* data, int wanted) {
    Input& rest = *static_cast<Input*>(gif->UserData);
    const size_t count = std::min<size_t>(wanted, rest.size());
    std::memcpy(data, rest.data(), count);
    rest = rest.subspan(count);
    return static_cast<int>(count);
}

int AppendBytes(GifFileType* gif, const GifByteType* data, int count) {
    Output& bytes = *static_cast<Output*>(gif->UserData);
    bytes.insert(bytes.end(), data, data + count);
    return count;
}

// An extension is a chain of blocks, and a null block marks its end. All of them must be read
// before the next record can be.
bool SkipExtension(GifFileType* gif) {
    int code = 0;
    GifByteType* block = nullptr;
    bool ok = DGifGetExtension(gif, &code, &block) == GIF_OK;
    while (ok && block) ok = DGifGetExtensionNext(gif, &block) == GIF_OK;
    return ok;
}

// On success the library stands at the picture's first row, and gif->Image holds its measures and
// colours. The end record or an unknown one gives false.
bool SeekFirstPicture(GifFileType* gif) {
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    while (DGifGetRecordType(gif, &record) == GIF_OK) {
        if (record == IMAGE_DESC_RECORD_TYPE) return DGifGetImageDesc(gif) == GIF_OK;
        if (record != EXTENSION_RECORD_TYPE || !SkipExtension(gif)) break;
    }
    return false;
}

bool ReadRows(GifFileType* gif, RasterImage& image) {
    struct Pass {
        int first;
        int step;
    };
    static const std::vector<Pass> kPlain = {{0, 1}};
    // Interlaced rows come in four passes: for 10 rows the order is 0 8, then 4, then 2 6, then 1
    // 3 5 7 9.
    static const std::vector<Pass> kInterlaced = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};
    for (const Pass& pass : gif->Image.Interlace ? kInterlaced : kPlain) {
        for (int y = pass.first; y < image.Height(); y += pass.step) {
            if (DGifGetLine(gif, image.Row(y), image.Width()) != GIF_OK) return false;
        }
    }
    return true;
}

bool Write(GifFileType* gif, const RasterImage& image, const EncodeOptions& options) {
    std::vector<GifColorType> colors;
    for (const Rgba color : FullPalette(image)) {
        colors.push_back({RedOf(color), GreenOf(color), BlueOf(color)});
    }
    const ColorMapObject colorMap{static_cast<int>(colors.size()), 8, false, colors.data()};
    const int width = image.Area().Width();
    const int height = image.Area().Height();

    // The version goes out with the screen description, so it has to be set before.
    EGifSetGifVersion(gif, options.gifVersion == 89);
    if (EGifPutScreenDesc(gif, width, height, 8, 0, &colorMap) != GIF_OK) return false;
    if (!options.comment.empty() && EGifPutComment(gif, options.comment.c_str()) != GIF_OK) {
        return false;
    }
    if (EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) != GIF_OK) return false;
    for (int y = 0; y < height; ++y) {
        Output row = AreaRowAsRgb(image, y);  // The library writes to the row that it is given.
        if (EGifPutLine(gif, row.data(), width) != GIF_OK) return false;
    }
    return true;
}

}  // namespace

ImageError DecodeGif(Input bytes, Decoding& decoding) {
    int openError = 0;
    const GifReader gif(DGifOpen(&bytes, TakeBytes, &openError));
    if (!gif || !SeekFirstPicture(gif.get())) return ImageError::BadGif;
    decoding.info.width = gif->Image.Width;
    decoding.info.height = gif->Image.Height;
    decoding.info.bitsPerPixel = 8;
    if (!decoding.image) return ImageError::None;

    if (const auto error = decoding.AllocateImage(); Failed(error)) return error;
    // A picture's own colours take precedence over those shared by the file.
    if (const ColorMapObject* map = gif->Image.ColorMap ? gif->Image.ColorMap : gif->SColorMap) {
        Palette palette;
        for (const GifColorType& color : std::span(map->Colors, map->ColorCount)) {
            palette.push_back(MakeRgb(color.Red, color.Green, color.Blue));
        }
        decoding.image->SetPalette(std::move(palette));
    }
    return ReadRows(gif.get(), *decoding.image) ? ImageError::None : ImageError::BadGif;
}

ImageError EncodeGif(const RasterImage& image, const EncodeOptions& options, Output& bytes) {
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, AppendBytes, &error);
    if (!gif) return ImageError::OutOfMemory;
    const bool written = Write(gif, image, options);
    // Closing also writes the end mark and frees the library's state, so it runs even after a
    // failed write.
    return EGifCloseFile(gif, &error) == GIF_OK && written ? ImageError::None : ImageError::BadGif;
}

}  // namespace kest::codecs
