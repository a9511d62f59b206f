/*
 * Converts map packages from the document form to the form for the device and back, and checks the
 * bytes that result. Converted writes the converted package out and reads it in again, so the
 * tests that use it judge what a reader of those bytes gets. Broken input has to end in a
 * CMiscException, which some tests provoke at chosen offsets and the last one by damage of many
 * kinds. CountingProgress ties the announced amount of work to the steps really made.
 */
#include <gmock/gmock.h>

#include "handheld/palmbridge/errors.h"
#include "handheld/palmbridge/package/map_data_section.h"
#include "handheld/palmbridge/package/palm_conversion.h"
#include "handheld/palmbridge/package/symbol_bitmaps.h"
#include "handheld/palmbridge/sample_document.h"
#include "support/damage.h"
#include "support/hex.h"

namespace kest::palmbridge {
namespace {

using test::Hex;
using testing::HasSubstr;
using testing::ThrowsMessage;

struct CountingProgress : Progress {
    void SetRange(size_t total, size_t) override { left = static_cast<int>(total); }
    // Returns true to cancel. With the default of -1 that happens only when a step goes beyond the
    // announced total, so a conversion that counts too little is cancelled and noticed.
    bool Step() override { return --left == cancelAt; }
    int left = 0;
    int cancelAt = -1;
};

CMapPackage Load(const Bytes& document) {
    CMapPackage package;
    package.Read(document);
    return package;
}

/// As the device gets it.
CMapPackage Converted(const Bytes& document, const PalmOptions& options = {}) {
    CMapPackage package = Load(document);
    CountingProgress progress;
    EXPECT_TRUE(ConvertForPalm(package, options, progress));
    // Nothing may be left over: the announced total has to match the steps made.
    EXPECT_EQ(progress.left, 0);
    return Load(package.Serialize());
}

TEST(PalmBitmap, HeadersAndRowsByteForByte) {
    // The third pixel is not set and is expected as black, so a row holds a dark color, white and
    // black.
    RasterImage image;
    ASSERT_FALSE(Failed(image.Allocate(3, 1, 24)));
    image.SetPixel(0, 0, 0x123456);
    image.SetPixel(1, 0, 0xFFFFFF);
    // The third word is the length of a row, padded to an even number of bytes: 3 pixels of 24
    // bits take 9 bytes and are stored in 10, hence 000A. Up to 8 bits white is 0 and black has
    // all bits set; above that the pixels are RGB, where white has all bits set. At 16 bits the
    // color 123456 keeps 5, 6 and 5 bits, which are 2, 13 and 10, and packs to 11AA.
    const std::tuple<int, Density, const char*> cases[] = {
        {1, Density::Standard, "0003 0001 0002 0000 01 01 000000000000  A000"},
        {2, Density::Standard, "0003 0001 0002 0000 02 01 000000000000  CC00"},
        {4, Density::Standard, "0003 0001 0002 0000 04 01 000000000000  C0F0"},
        {8, Density::High, "0003 0001 0004 0000 08 03 18 00 0000 0090 0000000000000000  CA00FF00"},
        {16, Density::Standard,
         "0003 0001 0006 0400 10 02 000000000000 0506050000000000  11AAFFFF0000"},
        {24, Density::High,
         "0003 0001 000A 0400 18 03 18 01 0000 0090 0000000000000000  123456FFFFFF00000000"},
    };
    for (const auto& [pixelSize, density, expected] : cases) {
        EXPECT_EQ(EncodePalmBitmap(image, pixelSize, density), Hex(expected)) << pixelSize;
    }
}

TEST(PalmImage, EveryColorTypeKeepsWhiteAndItsDepth) {
    // The number of a color type is not its depth: 8 leads to 4 bits, 16 to 8 and 64 to 24. Byte 8
    // of the header holds the depth. At a width of 16 a row has no padding at these depths, so the
    // last byte belongs to a pixel, and that pixel is white because nothing was drawn.
    for (const auto& [colors, depth] :
         std::map<int, int>{{1, 1}, {2, 2}, {4, 4}, {8, 4}, {16, 8}, {32, 16}, {64, 24}}) {
        const Bytes bitmap = CPalmImage(16, 4).ToPalmBitmap(ColorType(colors), Density::Standard);
        EXPECT_EQ(bitmap[8], depth);
        EXPECT_EQ(bitmap.back(), depth > 8 ? 0xFF : 0);
    }
    EXPECT_THAT([] { CPalmImage(1, 1).ToPalmBitmap(ColorType::None, Density::High); },
                ThrowsMessage<CMiscException>("Unexpected bitmap type"));
}

TEST(MapPackage, WritesBackWhatItRead) {
    const Bytes document = test::SampleDocument();
    EXPECT_EQ(Load(document).Serialize(), document);
    // Size has to agree with the bytes that Serialize produces.
    EXPECT_EQ(Load(document).Size(), document.size());
}

TEST(MapPackage, NamesWhatIsWrongWithADocument) {
    // The first record starts at 512, behind the file header, and has an 8-byte head and 3 bytes
    // of data. The second has a head of the same length, and its section follows.
    constexpr size_t kSecondRecord = 512 + 8 + 3;
    constexpr size_t kSection = kSecondRecord + 8;
    // One byte is changed per case, so the complaint must come from that place. The byte at 604 of
    // the section is the depth, which follows the four-byte type of the descriptor at 600.
    const std::tuple<size_t, uint8_t, const char*> cases[] = {
        {18, 'Y', "Not a valid version 3"},
        {517, 0, "Invalid data"},
        {519, 1, "Reached end"},
        {kSecondRecord, 1, "Unsupported KSQ tag version"},
        {kSecondRecord + 2, 11, "KSQ tag not found"},
        {kSection, 2, "Unsupported KSQ version"},
        {kSection + 495, 0xFF, "image offsets"},
        {kSection + 1024 + 3, 1, "Couldn't read map image"},
        // The depths of the map's tiles and of the elevation grid.
        {kSection + 484, 8, "Image tile not 24-bit"},
        {kSection + 604, 24, "DEM tile not 8-bit"},
    };
    for (const auto& [offset, value, complaint] : cases) {
        Bytes document = test::SampleDocument();
        document[offset] = value;
        // Loads and converts in one go, so a case passes whichever of the two steps makes the
        // complaint.
        const auto convert = [&] {
            CMapPackage package = Load(document);
            CountingProgress progress;
            ConvertForPalm(package, {}, progress);
        };
        EXPECT_THAT(convert, ThrowsMessage<CMiscException>(HasSubstr(complaint)));
    }
}

// A section of one elevation image and one relief image, whose offsets give the elevation image
// the bytes from 1032 to `elevationEnd`. The section lies inside a larger buffer, as it does
// inside a document, so that a read past its end would find bytes there.
TEST(MapDataSection, AnImageMayEndAtTheSectionsEndButNotPastIt) {
    // The images follow a head of 1024 bytes and two offsets of 4 bytes, so they start at 1032 and
    // the section ends at 1038. Seven image bytes are written, which puts the last one just
    // outside.
    constexpr size_t kImageAt = 1024 + 2 * 4;
    constexpr size_t kSectionSize = kImageAt + 6;
    ByteWriter out;
    out.WriteU32(1);
    // The descriptors of the elevation and the relief set.
    for (const size_t at : {600, 660}) {
        out.WriteFill(at - out.Size());
        out.WriteText(".png");
        for (const uint32_t number : {8, 1, 1, 1, 2, 2}) out.WriteU32(number);
    }
    out.WriteFill(1024 - out.Size());
    const Bytes header = out.Take();
    const Bytes images = Hex("0102 0304 0506 07");

    // The second offset ends the elevation image and starts the relief image. An end of 1038 takes
    // all six bytes, 1034 takes two, 1039 points past the section, and 1031 lies before the start.
    // An empty expectation marks a case that must be refused.
    const std::tuple<uint32_t, Bytes> cases[] = {
        {kImageAt + 6, Hex("0102 0304 0506")},
        {kImageAt + 2, Hex("0102")},
        {kImageAt + 7, {}},
        {kImageAt - 1, {}},
    };
    for (const auto& [elevationEnd, elevation] : cases) {
        ByteWriter document;
        document.WriteBytes(header);
        document.WriteU32(kImageAt);
        document.WriteU32(elevationEnd);
        document.WriteBytes(images);
        const Bytes bytes = document.Take();
        MapDataSection section;
        const auto parse = [&] { section.Parse(ByteSpan(bytes).first(kSectionSize)); };
        if (elevation.empty()) {
            EXPECT_THAT(parse, ThrowsMessage<CMiscException>(HasSubstr("Couldn't read map image")))
                << elevationEnd;
        } else {
            parse();
            EXPECT_THAT(section.Elevation().images, testing::ElementsAre(elevation))
                << elevationEnd;
        }
    }
}

TEST(PalmConversion, MakesBitmapsGridAndPhotoRecords) {
    CMapPackage package = Converted(test::SampleDocument());
    const ImageSet& tiles = *package.MapData().TileSets().at(0);
    EXPECT_EQ(tiles.type, ".pbm");
    // A 16-byte header and 160 rows of 160 pixels with one byte each; in this depth 255 is black.
    EXPECT_EQ(tiles.images.at(1).size(), 16u + 160 * 160);
    EXPECT_EQ(tiles.images.at(1).back(), 255);
    // The first elevation image becomes four values of two bytes, and the second yields no bytes.
    EXPECT_THAT(package.MapData().Elevation().images,
                testing::ElementsAre(Hex("3412 3412 3412 3412"), Bytes()));

    std::vector<int> photoIds;
    for (const CPackageRecord& record : package.Records()) {
        // The first byte of a photo record is its number, and the numbers must run on without gaps
        // from 1.
        if (record.kind == RecordKind::Photo) photoIds.push_back(record.data[0]);
    }
    EXPECT_THAT(photoIds, testing::ElementsAre(1, 2, 3, 4));
    // The notes end with a reference to photos 3 and 4, each number in four bytes with the low
    // byte first, which matches the last two photo records.
    EXPECT_THAT(AsText(package.FindRecord(RecordKind::Notes)->data),
                testing::EndsWith(std::string(AsText(Hex("03000000 04000000 14 FE0001")))));

    EXPECT_FALSE(
        Converted(test::SampleDocument(), {.withElevation = false}).MapData().HasElevation());
}

TEST(PalmConversion, DrawsOnlyStylesWhoseSymbolExists) {
    CMapPackage package = Converted(test::SampleDocument(16), {.colors = ColorType::Bits24});
    const Bytes& data = package.FindRecord(RecordKind::SymbolBitmaps)->data;
    ByteReader reader(data);
    EXPECT_EQ(reader.ReadBytes(10), Hex("01 3E00 0159 00 01 02 01 72"));
    // Skips the 24-byte header of a high-density bitmap and two rows of 18 bytes. What follows is
    // the third row, six pixels of 3 bytes.
    reader.Skip(24 + 2 * 18);
    EXPECT_EQ(reader.ReadBytes(18), Hex("000000 FFFFFF 000000 FF8000 FFFFFF 000000"));

    // With no symbol to draw the record is still made, and it consists of a single zero.
    EXPECT_EQ(MakeSymbolBitmaps(Hex("00 00"), Hex("00"), ColorType::Greys4, Density::High).data,
              Hex("00"));
}

TEST(PalmConversion, ImportRestoresTheNotesWithTheirPhotos) {
    CMapPackage package = Converted(test::SampleDocument());
    ConvertFromPalm(package);
    CMapPackage document = Load(test::SampleDocument());
    // Export adds records for the photos, so equal counts mean that the import took them out
    // again, and equal notes mean that the photos are back in their places.
    EXPECT_EQ(package.Records().size(), document.Records().size());
    EXPECT_EQ(package.FindRecord(RecordKind::Notes)->data,
              document.FindRecord(RecordKind::Notes)->data);
}

TEST(PalmConversion, StopsWhenCancelled) {
    CMapPackage package = Load(test::SampleDocument());
    CountingProgress progress;
    progress.cancelAt = 1;
    EXPECT_FALSE(ConvertForPalm(package, {}, progress));
    // The cancel came with one step to go, and the count still stands at 1, so no step followed
    // it.
    EXPECT_EQ(progress.left, 1);
}

TEST(PalmConversion, DamageEndsInAMessageAtWorst) {
    // A damaged package may still convert, or it may be refused with a CMiscException. An
    // exception of another type is not caught here and fails the test.
    const auto survive = [](const Bytes& good, const std::function<void(CMapPackage&)>& convert) {
        int refused = 0;
        test::ForEachDamage(good, [&](const Bytes& damaged) {
            try {
                CMapPackage package = Load(damaged);
                convert(package);
                package.Serialize();
            } catch (const CMiscException&) {
                ++refused;
            }
        });
        // Guards against a run that proves nothing, for instance because the damage does not reach
        // the fields that are checked.
        EXPECT_GT(refused, 100);
    };
    survive(test::SampleDocument(8), [](CMapPackage& package) {
        CountingProgress progress;
        ConvertForPalm(package, {.colors = ColorType::Greys4}, progress);
    });
    // Damages the converted form this time, so that the import has to cope with it.
    survive(Converted(test::SampleDocument(8)).Serialize(), ConvertFromPalm);
}

}  // namespace
}  // namespace kest::palmbridge
