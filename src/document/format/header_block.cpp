#include "document/format/header_block.h"

#include <string_view>

#include "core/x_archive_tag.h"
#include "document/format/kest_archive.h"
#include "platform/base/version.h"

namespace kest {
namespace {

template <typename T>
void WriteAll(ByteWriter& block, std::initializer_list<T> values) {
    for (const T value : values) block.Write(value);
}

void WriteStrings(ByteWriter& block, std::initializer_list<std::string_view> strings) {
    for (const std::string_view text : strings) block.WriteArchiveString(text);
}

/// A region of one level around Los Angeles, without maps.
void WriteRegion(ByteWriter& block) {
    block.WriteU16(1);
    WriteAll<double>(block, {119.25, 34.5, 116.625, 33.25, 1e-05, 0.00089});
    WriteAll<float>(block, {0.272f, -0.17619f, -16.163f, -0.0045f, -0.00024f, 0.111f});

    // A grid of one cell, and the eight paths.
    WriteAll<uint16_t>(block, {1, 1});
    WriteStrings(block, {""});
    WriteStrings(block, {"", "D:\\", "", "", "", "", "", ""});

    // The two overview pictures.
    WriteStrings(block, {""});
    WriteAll<double>(block, {123.0, 41.3, 110.2, 32.0});
    WriteStrings(block, {""});
    WriteAll<double>(block, {119.25, 35.171875, 116.625, 32.578125});

    // The level.
    WriteStrings(block, {""});
    block.WriteI32(500000);
    WriteStrings(block, {"ZZZ_MAP1\\T1L"});
    WriteAll<uint16_t>(block, {512, 512});
    WriteAll<double>(block, {2.625, 1.25});
    WriteAll<uint16_t>(block, {252, 120, 1, 0, 2});
}

/// Black and bold on a white backdrop, on level 1.
void WriteLabel(ByteWriter& block, double west, double north, int16_t halfWidth,
                std::string_view text) {
    WriteAll<uint16_t>(block, {1, 0, 0, 0, 0, 0, 0, 0, 0});
    block.WriteU32(0);
    WriteAll<double>(block, {west, north});
    WriteAll<int16_t>(block, {static_cast<int16_t>(-halfWidth), -11, halfWidth, 11});
    WriteStrings(block, {text, ""});
    WriteAll<int16_t>(block, {-16, 700, 0, 0, 0});
    block.WriteFill(8);
    block.WriteU16(1);
}

}  // namespace

Bytes MakeHeaderBlock() {
    constexpr std::string_view kLabelClass = "CKestText";
    ByteWriter block;
    WriteStrings(block, {"KEST! Ver. " + VersionText(), kSectionedVersionCode});
    WriteRegion(block);

    // No routes, no direction lines, two labels: the first introduces their class.
    WriteAll<uint16_t>(block, {0, 0, 2});
    WriteAll<uint16_t>(block, {archive_tag::kNewClassMarker, 1, kLabelClass.size()});
    block.WriteText(kLabelClass);
    WriteLabel(block, 117.942626953125, 33.904296875, 196,
               "This file was created using KEST! version " + VersionText());
    block.WriteU16(archive_tag::kShortClassBit | 1);
    WriteLabel(block, 117.932373046875, 33.84326171875, 221,
               "Please upgrade to the latest version at our website.");

    // The zeros begin with the counts of the symbols and of the bookmarks.
    block.Align(CKestArchive::kHeaderSize);
    return block.Take();
}

}  // namespace kest
