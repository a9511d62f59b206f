/*
 * Writes the image as an Encapsulated PostScript page in plain text, with the pixels as
 * hexadecimal digits. The colour space is selected before the image dictionary, whose decode array
 * has to match it. The rows follow the image operator directly, since that reads its data from the
 * program text itself.
 */
#include <string_view>

#include "imaging/codecs/codecs.h"

namespace kest::codecs {
namespace {

void Append(Output& bytes, std::string_view text) {
    bytes.insert(bytes.end(), text.begin(), text.end());
}

void AppendHex(Output& bytes, Input data) {
    constexpr size_t kBytesPerLine = 36;
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    for (size_t i = 0; i < data.size(); ++i) {
        bytes.push_back(kDigits[data[i] >> 4]);
        bytes.push_back(kDigits[data[i] & 0xF]);
        // The last byte of a call ends the line too, so every row starts on a new one.
        if ((i + 1) % kBytesPerLine == 0 || i + 1 == data.size()) bytes.push_back('\n');
    }
}

/// Selects the colour space, and returns the decode array that goes with it.
std::string_view AppendColorSpace(Output& bytes, const RasterImage& image) {
    // Grey comes first: its samples are used as levels directly, so it needs no palette.
    if (image.IsGrey()) {
        Append(bytes, "/DeviceGray setcolorspace\n");
        return "[0 1]";
    }
    if (!image.IsIndexed()) {
        Append(bytes, "/DeviceRGB setcolorspace\n");
        return "[0 1 0 1 0 1]";
    }
    Output table;
    for (const Rgba color : FullPalette(image)) {
        table.insert(table.end(), {RedOf(color), GreenOf(color), BlueOf(color)});
    }
    Append(bytes, "[/Indexed /DeviceRGB 255 <\n");
    AppendHex(bytes, table);
    Append(bytes, ">] setcolorspace\n");
    return "[0 255]";
}

}  // namespace

ImageError EncodeEps(const RasterImage& image, const EncodeOptions& options, Output& bytes) {
    const auto points = [&options](int pixels) {
        // Rounds up, so that the box covers the picture: 101 pixels at 96 dots per inch are 75.75
        // points and give (7272 + 95) / 96 = 76.
        return std::to_string((pixels * 72 + options.dotsPerInch - 1) / options.dotsPerInch);
    };
    const std::string width = std::to_string(image.Area().Width());
    const std::string height = std::to_string(image.Area().Height());
    const std::string size = points(image.Area().Width()) + " " + points(image.Area().Height());

    Append(bytes, "%!PS-Adobe-3.0 EPSF-3.0\n%%Creator: KEST!\n%%BoundingBox: 0 0 " + size + "\n");
    Append(bytes, "%%LanguageLevel: 2\n%%DocumentData: Clean7Bit\n%%EndComments\n");
    Append(bytes, "gsave\n" + size + " scale\n");
    const std::string decode(AppendColorSpace(bytes, image));
    Append(bytes,
           "<< /ImageType 1 /Width " + width + " /Height " + height + " /BitsPerComponent 8\n");
    // The negative height turns the picture over, as PostScript counts upwards: y = 1 maps to row
    // 0.
    Append(bytes, "/Decode " + decode + " /ImageMatrix [" + width + " 0 0 -" + height + " 0 " +
                      height + "]\n");
    Append(bytes, "/DataSource currentfile /ASCIIHexDecode filter >> image\n");
    for (int y = 0; y < image.Area().Height(); ++y) AppendHex(bytes, AreaRowAsRgb(image, y));
    Append(bytes, ">\ngrestore\nshowpage\n%%EOF\n");
    return ImageError::None;
}

}  // namespace kest::codecs
