/*
 * Covers the style table and the symbol pictures that styles refer to by index. Styles are shared
 * and counted, so adding an equal one gives the existing style, and purging moves users to the
 * older of two equal ones. A symbol strip is a row of 32-pixel cells with four layers stacked in
 * its height, and white pixels are the ink. The picture tests check indexes, ink rectangles and
 * drawn pixels.
 */
#include <map>

#include <QPainter>

#include "document/format/kest_archive.h"
#include "imaging/raster_image.h"
#include "support/document/document_fixture.h"

namespace kest::test {
namespace {

using StyleTest = DocumentTest;

/// Two pictures: the first has a bar in layer 1 and another, overlapping it, in layer 4.
RasterImage MakeStrip(int width = 64, int height = 128) {
    // A width of 64 makes two cells, and row 96 begins layer 4. The bars cross at (20, 2), and the
    // second cell stays without ink.
    RasterImage strip;
    EXPECT_EQ(strip.Allocate(width, height, 1), ImageError::None);
    for (int x = 4; x <= 20; ++x) strip.SetPixel(x, 2, 1);
    for (int y = 2; y <= 29; ++y) strip.SetPixel(20, 96 + y, 1);
    return strip;
}

TEST_F(StyleTest, TheDefaultPreferencesChooseBuiltInStyles) {
    EXPECT_EQ(styles.GetDefaultRouteStyle(), *styles.m_lstRouteStyles.begin());
    for (const CKestStyle* style : std::initializer_list<CKestStyle*>{
             styles.GetDefaultRouteStyle(), styles.GetDefaultAzimuthStyle(),
             styles.GetDefaultSymbolStyle(), styles.GetDefaultTextStyle()}) {
        EXPECT_EQ(style->m_wLevelMask, kAllLevels);
        // The list holds one reference, and being the default adds another.
        EXPECT_EQ(style->m_nRefCount, 2);
    }
    EXPECT_EQ(styles.GetStreetLabelStyle()->GetDisplayName(), "Untitled");

    styles.m_lstSymbolStyles.SetDefault(
        styles.AddSymbolStyle(0x0C, {0, 0, 0, 0x123456}, 20, "Mine"));
    // The new default reaches the preferences through this call, so it has to come before the
    // second table reads them.
    prefs.NotifySaving();
    CKestStyleTable nextRun(prefs, {});
    nextRun.ReadPrefs(&prefs);
    EXPECT_EQ(nextRun.GetDefaultSymbolStyle()->Compare(*styles.GetDefaultSymbolStyle()), 0);
}

TEST_F(StyleTest, OnlyLevelsOneToFiveTellStylesApart) {
    // 0x3E sets bits 1 to 5. 0x7E adds bit 6 and still finds the same style, while 0x36 lacks bit
    // 3 and makes another.
    const auto* style = styles.AddRouteStyle(0x3E, 7, 1, 0);
    EXPECT_EQ(styles.AddRouteStyle(0x7E, 7, 1, 0), style);
    EXPECT_NE(styles.AddRouteStyle(0x36, 7, 1, 0), style);
}

TEST_F(StyleTest, PurgingDropsUnusedUnnamedStylesAndMergesEqualOnesIntoTheOlder) {
    const size_t builtIn = styles.m_lstSymbolStyles.size();
    styles.AddSymbolStyle(kAllLevels, {}, 1);
    CKestSymbolStyle* older = styles.AddSymbolStyle(kAllLevels, {}, 2, "Mine");
    CKestSymbolStyle* newer = styles.AddSymbolStyle(kAllLevels, {}, 3, "Mine");
    const CKestSymbol* symbol = root.m_lstSymbols.Emplace(Place(), newer);
    CKestWaypoint* waypoint = doc.AddWaypoint("A", Place(), 0);
    waypoint->m_pSymbolStyle = newer;
    styles.m_lstSymbolStyles.SetDefault(newer);

    // The two are made equal only after both exist, since adding an equal style gives back the
    // existing one.
    newer->m_nSymbolIndex = 2;
    styles.PurgeStyles();
    EXPECT_EQ(styles.m_lstSymbolStyles.size(), builtIn + 1);
    EXPECT_EQ(symbol->m_pStyle, older);
    EXPECT_EQ(waypoint->m_pSymbolStyle, older);
    EXPECT_EQ(styles.GetDefaultSymbolStyle(), older);
    // The list, the default, the symbol and the waypoint hold one reference each.
    EXPECT_EQ(older->m_nRefCount, 4);
}

TEST_F(StyleTest, ALineHeightIsSavedAsACharacterHeight) {
    CKestTextStyle written(kAllLevels, 0, 0, 16, "Face", "Name");
    CKestArchive out;
    written.Write(out);
    const Bytes bytes = out.TakeBytes();
    CKestArchive in(bytes);
    CKestTextStyle read;
    read.Read(in);
    // A positive height measures the line and a negative one the characters, as in Windows fonts.
    // The two styles still compare as equal.
    EXPECT_EQ(read.m_nHeight, -12);
    EXPECT_EQ(read.Compare(written), 0);
}

TEST_F(StyleTest, TheFortyEightBuiltInPicturesAreAllDifferent) {
    std::vector<QImage> drawn;
    for (int index = 1; index <= 48; ++index) {
        EXPECT_EQ(styles.m_imgSymbols.GetSymbolId(index), index);
        EXPECT_GE(styles.m_imgSymbols.GetSymbolRect(index).Width(), 8);
        QImage image(32, 32, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        styles.m_imgSymbols.Draw(painter, 16, 16, index, {0, 0, 0, 0xFF});
        painter.end();
        EXPECT_EQ(std::ranges::count(drawn, image), 0) << index;
        drawn.push_back(image);
    }
}

TEST(SymbolImageListTest, SharesPicturesByStripNameAndPosition) {
    CSymbolImageList list;
    // 500 is no multiple of 32, and 160 is not four layers of 32, so both strips are refused with
    // 0. Otherwise the index of the first new symbol is returned.
    EXPECT_EQ(list.AddStrip(MakeStrip(500), "odd"), 0);
    EXPECT_EQ(list.AddStrip(MakeStrip(64, 160), "tall"), 0);
    EXPECT_EQ(list.AddStrip(MakeStrip(), "bars"), 1);
    // This adds symbols 3 and 4. The first names position 2 of the strip already present, as case
    // is ignored, and shares its picture; the second brings a new one. Hence there are three
    // pictures for four symbols, and position 3 is found at index 4.
    EXPECT_EQ(list.Add(MakeStrip(), {{"BARS", 2}, {"bars", 3}}), 3);
    EXPECT_EQ(list.GetPictureCount(), 3);
    EXPECT_EQ(list.GetSymbolId(3), 2);
    EXPECT_EQ(list.FindSymbol(3), 4);
    EXPECT_EQ(list.FindSymbol(9), 1);
    // Measured from the cell's centre over the combined layers, with right and bottom exclusive:
    // columns 4 to 20 give 4 - 16 = -12 and 21 - 16 = 5.
    EXPECT_EQ(list.GetSymbolRect(1), (PixelRect{-12, -14, 5, 14}));
    EXPECT_EQ(list.GetSymbolRect(2), (PixelRect{0, 0, 1, 1}));
    EXPECT_EQ(list.GetSymbolRect(99), list.GetSymbolRect(1));

    // Ink on the first row and column of the top layer and the last of the bottom one.
    RasterImage corners;
    ASSERT_EQ(corners.Allocate(CSymbolImageList::kCellSize, CSymbolImageList::kStripHeight, 1),
              ImageError::None);
    corners.SetPixel(0, 0, 1);
    corners.SetPixel(CSymbolImageList::kCellSize - 1, CSymbolImageList::kStripHeight - 1, 1);
    CSymbolImageList edges;
    ASSERT_EQ(edges.AddStrip(corners, "corners"), 1);
    EXPECT_EQ(edges.GetSymbolRect(1), (PixelRect{-16, -16, 16, 16}));
}

TEST(SymbolImageListTest, InkIsWhatShowsWhiteAtEveryDepthOfTheStrip) {
    constexpr int kCell = CSymbolImageList::kCellSize;
    // Beside white, the values nearest to it, and at 32 bits a white that is not opaque.
    const std::map<int, std::vector<uint32_t>> values = {
        {1, {0, 1}},
        {8, {0, 254, 255}},
        {24, {0, 0xFFFFFE, 0xFEFFFF, 0xFFFFFF}},
        {32, {0, 0xFFFFFFFE, 0x00FFFFFF, 0xFEFFFFFF, 0xFFFFFFFF}},
    };
    // Each layer in a colour of its own, so that the drawing shows which layers a pixel is in.
    const LayerColors colors = {0x0000FF, 0x00FF00, 0xFF0000, 0x000080};
    const QRgb background = qRgb(160, 160, 160);
    for (const auto& [bits, shades] : values) {
        RasterImage strip;
        ASSERT_EQ(strip.Allocate(kCell, CSymbolImageList::kStripHeight, bits), ImageError::None);
        for (int y = 0; y < strip.Height(); ++y)
            for (int x = 0; x < strip.Width(); ++x)
                strip.SetPixel(x, y, shades[(x * 7 + y * 3) % shades.size()]);
        CSymbolImageList list;
        ASSERT_EQ(list.AddStrip(strip, "shades"), 1);
        QImage drawn(kCell, kCell, QImage::Format_RGB32);
        drawn.fill(background);
        QPainter painter(&drawn);
        list.Draw(painter, kCell / 2, kCell / 2, 1, colors);
        painter.end();

        for (int y = 0; y < kCell; ++y) {
            for (int x = 0; x < kCell; ++x) {
                QRgb expected = background;
                for (int layer = 0; layer < CSymbolImageList::kLayerCount; ++layer) {
                    if (strip.GetColor(x, layer * kCell + y) != MakeRgb(255, 255, 255)) continue;
                    // The first ink turns the background black, and then the colour of each inked
                    // layer is combined by exclusive or. No combination of these colours gives the
                    // grey of 160, so equality with the background reliably marks a pixel without
                    // ink so far.
                    if (expected == background) expected = qRgb(0, 0, 0);
                    expected ^= ColorFromRef(colors[layer]).rgb() & RGB_MASK;
                }
                ASSERT_EQ(drawn.pixel(x, y), expected) << bits << " bits at " << x << ", " << y;
            }
        }
    }
}

TEST(SymbolImageListTest, PicturesSurviveALibraryAndTheirLayersCombine) {
    CSymbolImageList saved;
    saved.AddStrip(MakeStrip(), "bars");
    CKestArchive out;
    saved.Serialize(out);
    const Bytes library = out.TakeBytes();
    CKestArchive in(library);
    CSymbolImageList list;
    ASSERT_EQ(list.ReadLibrary(in), 1);

    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QPainter painter(&image);
    list.Draw(painter, 16, 16, 1, {0x0000FF, 0, 0, 0x00FFFF});
    EXPECT_EQ(image.pixelColor(4, 2), Qt::red);
    EXPECT_EQ(image.pixelColor(20, 29), Qt::yellow);
    // Where the bars cross, red 0x0000FF and yellow 0x00FFFF combine by exclusive or to 0x00FF00,
    // which is green.
    EXPECT_EQ(image.pixelColor(20, 2), Qt::green);
    EXPECT_EQ(image.pixelColor(5, 5), Qt::gray);
}

}  // namespace
}  // namespace kest::test
