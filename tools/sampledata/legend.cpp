/*
 * Paints the map legend: one GIF per category of symbols, and one text file with the names from
 * all categories. ReadCategories parses the symbol list, ToSvg turns each short drawing into a
 * full SVG, and Paint lays these out in a grid. The order in the list decides both a symbol's cell
 * and its line among the names.
 */
#include <QPainter>
#include <QSvgRenderer>

#include "mapdata/qimage_bridge.h"
#include "sampledata/output.h"
#include "sampledata/sheet/inks.h"
#include "sampledata/writers.h"

namespace kest::sample {
namespace {

// Three columns take 2 x 68 + 56 = 192 pixels and five rows 4 x 37 + 31 = 179, so a change to the
// cells or the grid changes this size too.
constexpr QSize kPictureSize(192, 179);
constexpr QSize kCellSize(56, 31);
constexpr QSize kCellPitch(68, 37);
constexpr int kColumns = 3;
constexpr int kCells = 15;

struct Symbol {
    QString name;
    QString drawing;
};
using Category = std::vector<Symbol>;

std::vector<Category> ReadCategories() {
    std::vector<Category> categories;
    // A line that starts with = opens a category, one with # is skipped, and others are split into
    // name and drawing at the first bar. A = line must come before the first symbol.
    for (const QString& line : ReadText(":/texts/legend.txt").split('\n', Qt::SkipEmptyParts)) {
        if (line.startsWith('='))
            categories.emplace_back();
        else if (!line.startsWith('#'))
            categories.back().push_back({line.section('|', 0, 0).trimmed(), line.section('|', 1)});
    }
    return categories;
}

QByteArray ToSvg(QString drawing) {
    const auto attribute = [](const char* name, Rgba ink) {
        return QString(R"( %1="%2")").arg(name, QColor(ink).name());
    };
    // Each mark becomes attributes on its own element, which override the black stroke and empty
    // fill of the group around it.
    drawing.replace("@red", attribute("stroke", kHighwayInk))
        .replace("@blue", attribute("stroke", kWaterInk))
        .replace("@brown", attribute("stroke", kContourInk))
        .replace("@purple", attribute("stroke", kBorderInk))
        .replace("@water", attribute("stroke", kWaterInk) + attribute("fill", kWaterTint))
        .replace("@woods", attribute("stroke", kWoodlandTint) + attribute("fill", kWoodlandTint))
        .replace("<text", R"(<text stroke="none")" + attribute("fill", kBlackInk));
    // Half a pixel puts thin lines on whole pixels.
    return QString(R"(<svg viewBox="-.5 -.5 56 31"><g fill="none" font-family="Liberation Sans" )"
                   R"(font-size="9"%1>%2</g></svg>)")
        .arg(attribute("stroke", kBlackInk), drawing)
        .toUtf8();
}

RasterImage Paint(const Category& symbols) {
    QImage picture(kPictureSize, QImage::Format_RGB32);
    picture.fill(kPaper);
    QPainter painter(&picture);
    for (int i = 0; i < std::ssize(symbols); ++i) {
        const QRect cell({i % kColumns * kCellPitch.width(), i / kColumns * kCellPitch.height()},
                         kCellSize);
        QSvgRenderer drawing(ToSvg(symbols[i].drawing));
        if (!drawing.isValid())
            throw std::runtime_error("cannot draw the symbol " + symbols[i].name.toStdString());
        painter.setClipRect(cell);
        drawing.render(&painter, cell);
    }
    painter.end();

    RasterImage image;
    Check(CopyFromQImage(picture, image));
    return image;
}

}  // namespace

void WriteLegend(const Path& folder) {
    std::string names;
    int number = 0;
    for (Category& symbols : ReadCategories()) {
        WriteFile(folder / "LEGENDS" / ("LEGEND" + std::to_string(++number) + ".gif"),
                  Encode(Paint(symbols), {.format = ImageFormat::Gif}));
        symbols.resize(kCells);
        for (const Symbol& symbol : symbols) names += symbol.name.toStdString() + "\r\n";
    }
    WriteFile(folder / "LEGENDS" / "LGND_STR.txt", AsBytes(names));
}

}  // namespace kest::sample
