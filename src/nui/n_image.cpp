// NImage: creation, drawing and pixels.

#include "nui/n_image.h"

#include <QPainter>
#include <algorithm>
#include <utility>

#include "mapdata/qimage_bridge.h"
#include "nui/x_rect_qt.h"

namespace kest {
namespace {

int ResultOf(ImageError error) { return Failed(error) ? -1 : 0; }

// The colours as they are stored, without regard to alpha.
QImage Opaque(const QImage& picture) {
    // The premultiplied pixels are relabelled as straight ones before the conversion, which would
    // otherwise divide by alpha. A red stored as 128 at alpha 128 thus stays 128 and does not
    // become 255.
    QImage straight = picture.copy();
    straight.reinterpretAsFormat(QImage::Format_ARGB32);
    return straight.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

// Right and bottom lie outside the area. On an indexed image GetPixel yields a colour but SetPixel
// takes red as an index, so a change that computes colours needs WidenIndexed first.
template <typename Change>
void NImage::ChangeArea(Change change) {
    const ImageArea area = GetArea();
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) SetPixel(x, y, change(GetPixel(x, y)));
    }
}

int NImage::Create(int width, int height) {
    Destroy();
    // The depth follows the flags, which Destroy leaves alone, so an alpha image is created anew
    // as an alpha image.
    return ResultOf(m_owned.Allocate(width, height, HasAlpha() ? 32 : 24));
}

int NImage::CreateFilled(int width, int height, NColor color) {
    Create(width, height);
    Fill(color);
    return CheckValid();
}

void NImage::Destroy() {
    Own({});
    FreeRGBBuffer();
    m_encoded = Bytes();
}

// Also ends any borrowing, since m_raster points to m_owned again. Drawing and pixel access go
// through m_raster and work alike on owned and borrowed pixels.
void NImage::Own(RasterImage&& image) {
    m_owned = std::move(image);
    m_raster = &m_owned;
}

void NImage::AttachImage(RasterImage&& image) {
    Own(std::move(image));
    m_flags = kPlain;
    ResetArea();
}

void NImage::AttachImage(RasterImage* image) {
    // Drops the old pixels and the alpha flag first. With a null `image` the result is this empty
    // plain image, so m_raster is not null even then.
    AttachImage(RasterImage());
    if (image) m_raster = image;
    ResetArea();
}

// Returns 0 at once for a valid image that is not indexed, and -1 for an empty one. A borrowed
// image is replaced by an owned copy here, so later writes no longer reach the lender's pixels.
int NImage::WidenIndexed() {
    if (!IsValid() || !m_raster->IsIndexed()) return CheckValid();
    // The area belongs to the raster that is about to be replaced, so it is kept here and set
    // again on the new one.
    const ImageArea area = GetArea();
    RasterImage wide;
    if (Failed(wide.Allocate(GetWidth(), GetHeight(), 24))) return -1;
    wide.CopyArea(*m_raster, m_raster->Bounds(), 0, 0);
    Own(std::move(wide));
    SetArea(area);
    return 0;
}

QImage NImage::GetBitmap() const {
    QImage bitmap = ShareAsQImage(std::as_const(*m_raster));
    if (!HasAlpha() || !IsValid()) return bitmap;
    // Wraps the same bytes under the premultiplied format. The new QImage does not own them; they
    // stay with m_raster.
    return QImage(bitmap.constBits(), GetWidth(), GetHeight(), bitmap.bytesPerLine(),
                  QImage::Format_ARGB32_Premultiplied);
}

QImage NImage::GetSurface() {
    if (WidenIndexed() != 0) return {};
    QImage surface = ShareAsQImage(*m_raster);
    if (HasAlpha()) surface.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
    return surface;
}

void NImage::Draw(QPainter& painter, int x, int y, Mode mode) const {
    DrawStretched(painter, {x, y, x + GetWidth(), y + GetHeight()}, mode);
}

void NImage::DrawStretched(QPainter& painter, const XRect& target, Mode mode) const {
    DrawPart(painter, {0, 0, GetWidth(), GetHeight()}, target, mode);
}

void NImage::DrawPart(QPainter& painter, const XRect& source, const XRect& target,
                      Mode mode) const {
    if (!IsValid() || source.IsRectEmpty() || target.IsRectEmpty()) return;
    // Without Blend the alpha is ignored and the stored colours cover the target.
    const QImage bitmap = HasAlpha() && mode != Mode::Blend ? Opaque(GetBitmap()) : GetBitmap();
    painter.drawImage(ToQRect(target), bitmap, ToQRect(source));
}

NColor NImage::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= GetWidth() || y >= GetHeight()) return {0, 0, 0, 0};
    return NColor::FromQColor(HasAlpha() ? QColor::fromRgba(m_raster->GetPixel(x, y))
                                         : QColor(m_raster->GetColor(x, y)));
}

void NImage::SetPixel(int x, int y, NColor color) {
    const QRgb value = qRgba(color.GetRed(), color.GetGreen(), color.GetBlue(),
                             HasAlpha() ? color.GetAlpha() : 255);
    m_raster->SetPixel(x, y, m_raster->IsIndexed() ? color.GetRed() : value);
}

void NImage::Fill(NColor color) {
    ChangeArea([&](NColor) { return color; });
}

void NImage::Tint(NColor color) {
    if (!HasAlpha()) return;
    ChangeArea([&](NColor pixel) {
        const int alpha = pixel.GetAlpha();
        // The stored colours are premultiplied, so the new one is scaled too: red 200 at alpha 128
        // becomes 200 * 128 / 255 = 100, and a fully transparent pixel becomes all zero.
        return NColor(color.GetRed() * alpha / 255, color.GetGreen() * alpha / 255,
                      color.GetBlue() * alpha / 255, alpha);
    });
}

int NImage::ToGray() {
    if (HasAlpha() || WidenIndexed() != 0) return -1;
    ChangeArea([](NColor pixel) {
        // The weights add up to 100, so white stays 255; pure red gives 33 * 255 / 100 = 84.
        const int grey = (33 * pixel.GetRed() + 56 * pixel.GetGreen() + 11 * pixel.GetBlue()) / 100;
        return NColor(grey, grey, grey);
    });
    return 0;
}

int NImage::Crop() {
    if (HasAlpha() || !IsValid()) return -1;
    if (GetArea() == m_raster->Bounds()) return 0;
    RasterImage part;
    if (Failed(m_raster->ExtractArea(part))) return -1;
    // The part is a copy, so cropping a borrowed image leaves the lender's one whole and ends the
    // borrowing.
    Own(std::move(part));
    return 0;
}

int NImage::Resize(int width, int height, ResizeMode mode) {
    if (HasAlpha() || !IsValid()) return -1;
    // An unchanged size returns with the area untouched; past this point the area is reset, even
    // if the scaling then fails.
    if (width == GetWidth() && height == GetHeight()) return 0;
    RasterImage resized;
    if (Failed(resized.AllocateLike(*m_raster, width, height))) return -1;
    ResetArea();
    if (Failed(kest::Resize(*m_raster, resized, mode))) return -1;
    resized.SetArea(GetArea());
    Own(std::move(resized));
    return 0;
}

int NImage::CopyArea(const NImage& source, Mode mode) {
    if (!IsValid() || !source.IsValid() || HasAlpha() != source.HasAlpha()) return -1;
    if (!HasAlpha() || mode == Mode::Copy) return ResultOf(m_raster->CopyArea(*source.m_raster));

    const ImageArea &from = source.GetArea(), &to = GetArea();
    // The smaller extent counts in each direction: an area of 100 x 40 into one of 60 x 80 moves
    // 60 x 40 pixels, from the top left corner of each.
    const QRect block(from.left, from.top, std::min(from.Width(), to.Width()),
                      std::min(from.Height(), to.Height()));
    if (block.isEmpty()) return 0;
    QImage surface = GetSurface();
    // The surface shares this image's pixels, so painting on it changes the image. The block is
    // copied first, which keeps overlapping areas apart when an image is copied onto itself.
    QPainter(&surface).drawImage(to.left, to.top, source.GetBitmap().copy(block));
    return 0;
}

int NImage::CopyImage(const NImage& source) {
    if (!source.IsValid()) return -1;
    const RasterImage& from = *source.m_raster;
    // A plain target of the same bounds that is not indexed keeps its raster, so a borrowed one is
    // written in place.
    const bool fits = !HasAlpha() && !source.HasAlpha() && !m_raster->IsIndexed() &&
                      m_raster->Bounds() == from.Bounds();
    if (!fits && this != &source) {
        RasterImage fresh;
        // Allocated before Destroy, so that a failure here leaves the old image intact.
        if (Failed(fresh.AllocateLike(from, from.Width(), from.Height()))) return -1;
        Destroy();
        Own(std::move(fresh));
        m_flags = source.m_flags;
    }
    ResetArea();
    return ResultOf(m_raster->CopyArea(from, from.Bounds(), 0, 0));
}

const uint8_t* NImage::GetRGBBuffer(int& format) {
    FreeRGBBuffer();
    if (!IsValid() || m_raster->IsIndexed()) return nullptr;
    format = HasAlpha() ? kFormatRgba : kFormatRgb;

    const QImage converted = GetBitmap().convertToFormat(
        HasAlpha() ? QImage::Format_RGBA8888_Premultiplied : QImage::Format_RGB888);
    if (converted.isNull()) return nullptr;
    // QImage pads its rows to multiples of 4 bytes, so they are copied one by one: 5 RGB pixels
    // take 15 bytes here but 16 there.
    const size_t rowSize = GetWidth() * converted.depth() / 8;
    m_rgbCopy.resize(rowSize * GetHeight());
    for (int y = 0; y < GetHeight(); ++y)
        std::copy_n(converted.constScanLine(y), rowSize, &m_rgbCopy[y * rowSize]);
    return m_rgbCopy.data();
}

}  // namespace kest
