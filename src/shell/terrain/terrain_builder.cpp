/*
 * Builds the ground, the texture and the fly-over path of the 3D view from what the main map
 * shows. Build3DTexture picks a square area and makes the map show it, which loads the tiles;
 * heights, texture and path are then all taken from that canvas, so the area has to be on the map
 * before any of them. m_side, the texture's side in pixels, sets the size of the area, the number
 * of height posts and the scale of the path. RenderTextureImage and BuildFlyPath can be repeated
 * on their own while the area stands.
 */
#include "shell/terrain/terrain_builder.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include <QPainter>

#include "document/objects/kest_route.h"
#include "geo/distance.h"
#include "geo/units.h"
#include "mapdata/qimage_bridge.h"
#include "nui/n_image.h"
#include "platform/services/input_check.h"
#include "platform/services/prompts.h"
#include "platform/services/status.h"
#include "prefs/kest_prefs.h"
#include "shell/app/kest_app.h"
#include "shell/frame/main_frame.h"
#include "shell/printing/print_feature.h"
#include "shell/profiles/profile_feature.h"
#include "views/gl/kest_3d_view.h"
#include "views/grid/coordinate_grid.h"
#include "views/kest_view.h"
#include "views/map_decorations.h"

namespace kest {
namespace {

constexpr int kSmallestSide = 512;
constexpr int kLargestModelSize = 3;
constexpr int kRouteMargin = 64;
/// A route may make the area this many times as wide, and no more.
constexpr double kMaxWidening = 5;
constexpr int kFlyPathStep = 4;
constexpr int kBuildSteps = 3;

/// A power of two, whatever the preferences' field of such textures holds.
int GetTextureSide() {
    // Preferences 0 to 3 give 512, 1024, 2048 and 4096; a stored 7 is clamped to 3 and gives 4096.
    return kSmallestSide << std::clamp(Prefs().ModelSize3d, 0, kLargestModelSize);
}

// 48 posts for every 256 pixels: 512 gives 96 and 4096 gives 768. Dividing first loses nothing,
// since the sides are multiples of 256.
int GetPostsPerSide(int textureSide) { return textureSide / 256 * 48; }

// With side 512 and 10 units per pixel, the square starts 2560 units left of the centre and is
// 5120 wide. The corners are worked out in 64 bits, so the products do not overflow an int.
CGeoRect SquareAround(CGeoPoint center, int side, int64_t unitsX, int64_t unitsY) {
    const int64_t left = center.x - side / 2 * unitsX;
    const int64_t top = center.y - side / 2 * unitsY;
    return GeoExtent{left, top, left + side * unitsX, top + side * unitsY}.ToGeoRect();
}

// A point a quarter of the way across gives x = 256 on a side of 1024. Points outside the area
// land outside the texture and are limited to the 32-bit range alone. The area must not be empty,
// as its width and height are divisors.
QPoint ToTexel(CGeoPoint point, const CGeoRect& area, int side) {
    return {ClampToInt32(point.DeltaX(area.TopLeft()) * side / area.Width()),
            ClampToInt32(point.DeltaY(area.TopLeft()) * side / area.Height())};
}

/// The place selected on the profile, when the user wants it marked on printed maps too.
std::optional<CGeoPoint> GetProfileMark(const CMainFrame& frame) {
    const CProfileView& profile = frame.FindFeature<CProfileFeature>()->GetProfileView();
    const bool wanted = frame.FindFeature<CPrintFeature>()->GetSheet().Settings().ElevationProfile;
    if (!wanted || profile.IsEmpty()) return std::nullopt;
    return profile.GetData().Sample(profile.GetSelectedSample()).point;
}

/// A post where the map has no elevation data would lie 6450 feet down, and the terrain would end
/// in a cliff that deep. Such posts lie as low as the lowest post with data, or at sea level.
void FillMissingPosts(std::vector<int16_t>& meters, const std::vector<size_t>& missing) {
    // `missing` holds indices into `meters`. Posts of 120, missing and 80 become 120, 80 and 80;
    // if every post is missing, all become 0.
    if (missing.empty()) return;
    std::vector<bool> isMissing(meters.size());
    for (const size_t post : missing) isMissing[post] = true;
    std::optional<int16_t> lowest;
    for (size_t post = 0; post < meters.size(); ++post) {
        if (!isMissing[post]) lowest = std::min(lowest.value_or(meters[post]), meters[post]);
    }
    for (const size_t post : missing) meters[post] = lowest.value_or(0);
}

}  // namespace

bool CTerrainBuilder::Build3DTexture() {
    if (!m_app.Is3DEnabled() || !m_map.GetCanvas().IsPositioned()) return false;
    m_side = GetTextureSide();
    // Release3DTexture goes back to this level and magnification, so they are noted before the map
    // is changed.
    m_level = m_map.GetLevel();
    m_magnification = m_map.GetMagnification();

    const std::optional<CGeoRect> area = ChooseArea();
    if (!area) {
        ShowWarning(
            "This route covers a larger area of map than the 3D view can\n"
            "currently display. Here are two suggestions:\n\n"
            "1. Increase the size of the 3D View by choosing\n"
            "     'Preferences and Settings' from the 'View' menu.\n\n"
            "2. Or, zoom back to a less detailed map level and then\n"
            "     perform the fly-over.",
            " Fly-over will require a larger 3D view");
        return false;
    }
    if (BuildScene(*area)) return true;
    ShowWarning(
        "There is not enough memory to create this 3D map.\n\n"
        "Try choosing a smaller '3D map size' on KEST!'s\n"
        "3D Preference screen, accessible from the 'View' menu.",
        "KEST! requires more memory");
    // BuildScene sets the 3D area before its first step that can fail, so a failure has to take
    // the area back.
    Release3DTexture();
    return false;
}

std::optional<CGeoRect> CTerrainBuilder::ChooseArea() const {
    const CMapCanvas& canvas = m_map.GetCanvas();
    const double unitsX = canvas.GetUnitsPerPixelX();
    const double unitsY = canvas.GetUnitsPerPixelY();
    CGeoPoint center = canvas.GetVisibleCenter();
    double widening = 1;
    if (const CKestRoute* route = m_map.GetToolState().m_pFlyRoute) {
        const CGeoRect& bounds = route->m_rcBounds;
        center = bounds.CenterPoint();
        const double pixels = std::max(bounds.Width() / unitsX, bounds.Height() / unitsY);
        // The margin counts on both sides: with a side of 1024, a route 3000 pixels long needs
        // (3000 + 128) / 1024, about 3.05 times the width. The limit of 5 is reached at 4992
        // pixels. A short route stays at 1, so the area never gets finer than the map.
        widening = std::max((pixels + 2 * kRouteMargin) / m_side, 1.0);
    }
    if (widening > kMaxWidening) return std::nullopt;
    // Rounding the units up keeps the square at least as large as was asked for, so the route's
    // margin is not cut.
    return SquareAround(center, m_side, CeilToInt(unitsX * widening), CeilToInt(unitsY * widening));
}

bool CTerrainBuilder::BuildScene(const CGeoRect& area) {
    const BackgroundHold hold;
    ScopedProgress progress("Creating 3D Map View. Please Wait...", kBuildSteps);
    m_app.Set3DArea(area);
    CMapCanvas& canvas = m_map.GetCanvas();
    if (!canvas.ShowArea(m_level, area, {m_side, m_side}, m_magnification)) return false;
    // Elevations come with the tiles.
    canvas.DrawPending();
    m_map.UpdateObjectScreenRects(true);
    progress.Step();

    const WaitCursor wait;
    if (!m_view3D.SetupScene(SampleElevations(), m_side)) return false;
    progress.Step();
    if (!RenderTextureImage(false)) return false;
    progress.Step();
    // A scene without a route is complete too, so the count is not looked at.
    BuildFlyPath();
    return true;
}

TerrainGrid CTerrainBuilder::SampleElevations() const {
    const CGeoRect area = m_map.GetCanvas().GetImageArea();
    const int32_t middle = area.CenterPoint().x;
    const int posts = GetPostsPerSide(m_side);
    TerrainGrid grid{
        .area = area,
        .heightMeters =
            RoundToInt(GetDistanceFeet({middle, area.top}, {middle, area.bottom}) / kFeetPerMeter),
        .columns = posts,
        .rows = posts};

    // The eastern and southern edges belong to tiles that may not have been drawn.
    const auto offset = [posts](int post, int64_t extent) {
        // For 96 posts and an extent of 9600, post 0 lies at 0 and post 95 at 9599, the last unit
        // inside. The 64-bit extent keeps the product from overflowing.
        return post * (extent - 1) / (posts - 1);
    };
    std::vector<size_t> missing;
    for (int row = 0; row < posts; ++row) {
        for (int column = 0; column < posts; ++column) {
            const int feet = m_map.GetElevation(
                {area.left + offset(column, area.Width()), area.top + offset(row, area.Height())});
            // The index is noted before the post is appended, so the size is still this post's own
            // position. The value appended for it below is a filler that FillMissingPosts
            // overwrites.
            if (feet == kNoElevation) missing.push_back(grid.meters.size());
            grid.meters.push_back(static_cast<int16_t>(RoundToInt(feet / kFeetPerMeter)));
        }
    }
    FillMissingPosts(grid.meters, missing);
    return grid;
}

bool CTerrainBuilder::RenderTextureImage(bool fitArea) {
    const WaitCursor wait;
    const CMapCanvas& source = m_map.GetCanvas();
    const CGeoRect area = source.GetImageArea();
    // A copy, so that what is deleted later is gone from the next texture.
    CMapCanvas texture(m_map.GetEnvironment());
    if (!texture.ShowPicture(source.GetLevel(), area, {m_side, m_side}, source.GetImage()))
        return false;
    if (!fitArea) texture.SetScale(source.GetScale());
    {
        // Painting on `pixels` changes the texture's own image. The block ends the painter before
        // that image goes to the 3D engine.
        QImage pixels = ShareAsQImage(texture.GetImage());
        QPainter painter(&pixels);
        m_map.DrawObjectsFor(painter, texture);
        if (const std::optional<CGeoPoint> mark = GetProfileMark(*GetMainFrame()))
            DrawDot(painter, ToTexel(*mark, area, m_side), Qt::black, Qt::yellow);
        if (IsGridShownOnLevel(texture.GetLevel()))
            DrawCoordinateGrid(painter, {0, 0, m_side, m_side}, area);
    }

    NImage image;
    image.AttachImage(&texture.GetImage());
    const int error = m_view3D.GetEngine().SetTexture(image);
    if (error != 0) {
        ShowWarning("KEST! failed to load the texture map for the 3D view. Error #" +
                    QString::number(error));
    }
    return error == 0;
}

int CTerrainBuilder::BuildFlyPath() {
    const CGeoRect area = m_map.GetCanvas().GetImageArea();
    std::vector<QPoint> line;
    // Without a route the line stays empty, yet the result is still handed over, so it replaces an
    // earlier path.
    if (m_map.GetToolState().m_pFlyRoute && !area.IsEmpty()) {
        for (const CGeoPoint point : m_map.GetToolState().m_pFlyRoute->GetPoints())
            line.push_back(ToTexel(point, area, m_side));
    }
    // The qualified name is needed because this method hides the free function of the same name.
    FlyRoute route = kest::BuildFlyPath(line, {m_side, m_side}, kFlyPathStep);
    // Counted before the move, after which the contents of `route` can no longer be relied on.
    const int count = static_cast<int>(route.points.size());
    m_view3D.SetFlyRoute(std::move(route));
    return count;
}

void CTerrainBuilder::Release3DTexture() {
    // Makes a repeated call, or one after a failure before the area was set, do nothing.
    if (!m_app.Has3DArea()) return;
    // The bounds are still those of the 3D area here, so the centre is read before the area is
    // cleared. The map moves last, once it is no longer held to the area.
    CGeoPoint center = m_app.GetRegionBounds().CenterPoint();
    m_app.Clear3DArea();
    m_map.GoTo(center, m_level, false, m_magnification);
}

}  // namespace kest
