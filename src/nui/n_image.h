#pragma once

#include <QImage>
#include <memory>

#include "core/x_rect.h"
#include "imaging/image_codec.h"
#include "imaging/raster_image.h"
#include "imaging/resize.h"
#include "nui/n_color.h"
#include "platform/base/types.h"

class QPainter;

namespace kest {

/// A block of encoded image bytes that belongs to someone else.
class NBuffer {
public:
    NBuffer() = default;
    NBuffer(const uint8_t* bytes, int size) : m_bytes(bytes), m_size(size) {}

    void Assign(const NBuffer& other) { *this = other; }
    bool IsValid() const { return m_bytes && m_size > 0; }
    ByteSpan GetBytes() const { return IsValid() ? ByteSpan(m_bytes, m_size) : ByteSpan(); }

private:
    const uint8_t* m_bytes = nullptr;
    int m_size = 0;
};

/// The kit's image: either an alpha image, of 32 bits with premultiplied colours, or a plain one.
/// Results of type int are 0 for success and -1 for failure.
class NImage {
public:
    enum Flags { kPlain = 0, kAlpha = 2 };
    enum class Mode { Copy = 0, Blend = 2 };
    /// The pixel formats of GetRGBBuffer, by their OpenGL numbers.
    static constexpr int kFormatRgb = 6407;
    static constexpr int kFormatRgba = 6408;
    static constexpr int kDefaultQuality = -1;

    explicit NImage(Flags flags = kPlain) : m_flags(flags) {}
    NImage(int width, int height, Flags flags = kPlain) : m_flags(flags) { Create(width, height); }
    explicit NImage(const Path& path, ImageFormat format = {}) { Load(path, format); }
    NImage(const NImage&) = delete;
    NImage& operator=(const NImage&) = delete;

    /// Transparent for an alpha image; 24 bits of black for a plain one.
    int Create(int width, int height);
    int CreateFilled(int width, int height, NColor color);
    /// Frees everything that the image owns. A borrowed image is merely forgotten.
    void Destroy();
    /// These make a plain image. The second form borrows `image`, which must live until Destroy.
    void AttachImage(RasterImage&& image);
    void AttachImage(RasterImage* image);

    /// A PNG file of 8-bit RGBA gives an alpha image, everything else a plain one. With a format,
    /// other formats are refused. 0, or -1 when no image came of it (a missing or unreadable file
    /// included), which leaves the image invalid.
    int Load(const Path& path, ImageFormat format = {});
    /// Always gives a plain image; answers as Load().
    int LoadFromMemory(const NBuffer& buffer, ImageFormat format = {});
    /// Without a format the extension decides, and JPEG is taken for one that is unknown.
    /// An alpha image can only be saved as PNG, with straight colours as the format wants them.
    /// The quality is that of JPEG; -1 means 95. The other formats have none.
    int Save(const Path& path, ImageFormat format = {}, int quality = kDefaultQuality);
    /// Plain images only; JPEG without a format. The bytes last until the next call or Destroy.
    NBuffer SaveToMemory(ImageFormat format = {}, int quality = kDefaultQuality);

    bool IsValid() const { return !m_raster->IsEmpty(); }
    int CheckValid() const { return IsValid() ? 0 : -1; }
    bool HasAlpha() const { return m_flags == kAlpha; }
    int GetWidth() const { return m_raster->Width(); }
    int GetHeight() const { return m_raster->Height(); }

    /// The part on which Fill, Tint, ToGray, Crop and CopyArea work. It is cut to the image.
    const ImageArea& GetArea() const { return m_raster->Area(); }
    void SetArea(const ImageArea& area) { m_raster->SetArea(area); }
    void ResetArea() { m_raster->ResetArea(); }

    /// These share the pixels, and are good until the image is replaced or destroyed.
    QImage GetBitmap() const;
    /// For painting into; an indexed image is first widened to 24 bits.
    QImage GetSurface();

    /// Only alpha images blend.
    void Draw(QPainter& painter, int x, int y, Mode mode) const;
    void DrawStretched(QPainter& painter, const XRect& target, Mode mode) const;
    void DrawPart(QPainter& painter, const XRect& source, const XRect& target, Mode mode) const;

    /// In an alpha image these colours are the premultiplied ones. Writing to an indexed image
    /// takes red for the index. Pixels outside the image read as zero and are not written.
    NColor GetPixel(int x, int y) const;
    void SetPixel(int x, int y, NColor color);
    void Fill(NColor color);
    /// As RasterImage::GetPixel.
    uint32_t GetPixelValue(int x, int y) const { return m_raster->GetPixel(x, y); }

    /// Alpha images only: paints `color` through the image's alpha.
    void Tint(NColor color);
    /// These three are for plain images only.
    int ToGray();
    int Crop();
    int Resize(int width, int height, ResizeMode mode);

    /// The area of `source` into this one's. Both must be of the same kind.
    int CopyArea(const NImage& source, Mode mode);
    int CopyImage(const NImage& source);

    /// A copy for OpenGL, top row first and without padding: RGBA of an alpha image, RGB of a plain
    /// one, null of an indexed one. It lasts until the next call, FreeRGBBuffer or Destroy.
    const uint8_t* GetRGBBuffer(int& format);
    void FreeRGBBuffer() { m_rgbCopy = Bytes(); }

private:
    void Own(RasterImage&& image);
    int Decode(ByteSpan bytes, ImageFormat format);
    int WidenIndexed();
    template <typename Change>
    void ChangeArea(Change change);

    Flags m_flags = kPlain;
    RasterImage m_owned;
    RasterImage* m_raster = &m_owned;
    Bytes m_rgbCopy;
    Bytes m_encoded;
};

}  // namespace kest
