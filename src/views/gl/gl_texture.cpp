/*
 * Uploads one rectangle of a larger picture as a texture, by letting OpenGL skip the rest of each
 * row instead of copying the part out first.
 */
#include "views/gl/gl_texture.h"

namespace kest {

CGLTexture::CGLTexture(const TexturePixels& pixels, const QRect& part) {
    glGenTextures(1, &m_name);
    Bind();
    // Plain GL_CLAMP would blend the border colour in and leave dark seams between tiles.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The default filter needs mipmaps, and only level 0 is uploaded.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    // The default of 4 would read a 303-byte row of 101 RGB pixels as 304.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, pixels.size.width());
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, part.x());
    glPixelStorei(GL_UNPACK_SKIP_ROWS, part.y());
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(pixels.format), part.width(), part.height(),
                 0, pixels.format, GL_UNSIGNED_BYTE, pixels.bytes);
    glPopClientAttrib();
}

}  // namespace kest
