/*
 * Makes test pictures, passes them through the codecs and compares them, and has outside programs
 * read image files as an independent check. ReadWithJudge picks a command by the file's first
 * bytes, runs it in the shell and parses the plain PPM text that it prints. Codec errors and
 * failed commands become exceptions.
 */
#include "support/pictures/pictures.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kest::test {
namespace {

void Require(ImageError error) {
    if (Failed(error))
        throw std::runtime_error("image error " + std::to_string(static_cast<int>(error)));
}

/// ImageMagick's policy here refuses PostScript, so Ghostscript itself renders it, at one
/// pixel to the point.
std::string PlainPpmCommand(const Path& path) {
    std::string start(4, '\0');
    std::ifstream(path, std::ios::binary).read(start.data(), std::ssize(start));
    if (start == "%!PS") {
        return "gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -r72 -sDEVICE=ppm -sOutputFile=- '" +
               path.string() + "'";
    }
    return "convert '" + path.string() + "' -depth 8 -compress none ppm:-";
}

}  // namespace

RasterImage MakePicture(int width, int height) {
    RasterImage image = MakeFlat(width, height, 24, MakeRgb(230, 200, 20));
    for (int y = 0; y < height; ++y) {
        // The left quarter stays flat. At a width of 256, x = 128 gets red 255 * 128 / 256 = 127
        // and blue 200 - 75 = 125.
        for (int x = width / 4; x < width; ++x) {
            image.SetPixel(x, y, MakeRgb(255 * x / width, 255 * y / height, 200 - 150 * x / width));
        }
    }
    return image;
}

RasterImage MakeFlat(int width, int height, int bitsPerPixel, uint32_t value) {
    RasterImage image;
    Require(image.Allocate(width, height, bitsPerPixel));
    for (int x = 0; x < width; ++x) image.SetPixel(x, 0, value);
    // Row 0 is set pixel by pixel and then copied to each row below.
    for (int y = 1; y < height; ++y) image.CopyArea(image, {0, 0, width, 1}, 0, y);
    return image;
}

Bytes Encoded(const RasterImage& image, const EncodeOptions& options) {
    Bytes bytes;
    Require(EncodeImage(image, options, bytes));
    return bytes;
}

RasterImage Decoded(ByteSpan bytes) {
    RasterImage image;
    Require(DecodeImage(bytes, image));
    return image;
}

double MeanDifference(const RasterImage& a, const RasterImage& b) {
    // 256 lies above any real mean, so a test for a small difference fails. Leaving here also
    // avoids dividing by zero for an empty image.
    if (a.IsEmpty() || a.Bounds() != b.Bounds()) return 256;
    double sum = 0;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            const Rgba first = a.GetColor(x, y);
            const Rgba second = b.GetColor(x, y);
            for (const auto channel : {RedOf, GreenOf, BlueOf})
                sum += std::abs(channel(first) - channel(second));
        }
    }
    return sum / 3 / a.Width() / a.Height();
}

std::string RunJudge(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot start: " + command);
    std::string output;
    // `c` is an int so that a byte 0xFF is not taken for EOF.
    for (int c; (c = std::fgetc(pipe)) != EOF;) output += static_cast<char>(c);
    if (pclose(pipe) != 0) throw std::runtime_error("failed: " + command);
    return output;
}

RasterImage ReadWithJudge(const Path& path) {
    // The first ignore drops the "P3" line, the next ones any comment lines that follow it.
    std::istringstream file(RunJudge(PlainPpmCommand(path)));
    while (file.ignore(1024, '\n').peek() == '#') continue;
    int width = 0, height = 0, red = 0, green = 0, blue = 0;
    // `red` only takes the maximum sample value out of the way here; the samples are used
    // unscaled.
    file >> width >> height >> red;
    RasterImage image = MakeFlat(width, height, 24, 0);
    // At a width of 4, i = 5 is x = 1, y = 1.
    for (int i = 0; file >> red >> green >> blue; ++i)
        image.SetPixel(i % width, i / width, MakeRgb(red, green, blue));
    return image;
}

}  // namespace kest::test
