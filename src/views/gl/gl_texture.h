#pragma once

#include <qopengl.h>

#include <QRect>
#include <cstdint>
#include <utility>

namespace kest {

/// Pixels that belong to someone else: top row first, without padding.
struct TexturePixels {
    const uint8_t* bytes = nullptr;
    QSize size;
    GLenum format = GL_RGB;
};

/// A clamped texture with linear filters. Its context must be current for everything, the
/// destructor included.
class CGLTexture {
public:
    CGLTexture(const TexturePixels& pixels, const QRect& part);
    CGLTexture(CGLTexture&& other) noexcept : m_name(std::exchange(other.m_name, 0)) {}
    ~CGLTexture() { glDeleteTextures(1, &m_name); }

    void Bind() const { glBindTexture(GL_TEXTURE_2D, m_name); }

private:
    GLuint m_name = 0;
};

}  // namespace kest
