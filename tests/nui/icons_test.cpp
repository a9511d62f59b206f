#include "nui/icons.h"

#include <gtest/gtest.h>

#include <QPixmapCache>

namespace kest {
namespace {

QImage Picture(const QIcon& icon, QSize size) { return icon.pixmap(size).toImage(); }

// A picture drawn ahead on the pool stands in for the one that the first paint would draw, so it
// must be that picture.
TEST(IconsTest, APreparedIconShowsWhatItWouldHaveDrawnItself) {
    constexpr QSize kSize{24, 24};
    PrepareIcons({"tbZoom", "tbCompass", "noSuchIcon"}, kSize);
    const QIcon prepared = LoadIcon("tbZoom");
    const QIcon other = LoadIcon("tbCompass");
    const QImage ahead = Picture(prepared, kSize);
    const QImage otherAhead = Picture(other, kSize);

    QPixmapCache::clear();
    const QImage drawn = Picture(LoadIcon("tbZoom"), kSize);
    ASSERT_EQ(drawn.size(), kSize);
    QImage empty(kSize, drawn.format());
    empty.fill(Qt::transparent);
    EXPECT_NE(drawn, empty);
    EXPECT_EQ(ahead, drawn);
    EXPECT_EQ(otherAhead, Picture(LoadIcon("tbCompass"), kSize));
    EXPECT_NE(otherAhead, drawn);
    // Another size is drawn when it is asked for.
    EXPECT_EQ(Picture(prepared, kSize * 2).size(), kSize * 2);
}

}  // namespace
}  // namespace kest
