/*
 * Draws a frame from back to front with fixed-function OpenGL: sky, terrain, compass. The sky
 * resets the matrices, so the camera has to set up its view after it. Only the terrain is drawn
 * with the depth test on, so the sky cannot hide it and near ground cannot cover the compass.
 * Texturing, lighting and blending are switched off again after use, as the next sky is plain
 * colour.
 */
#include "views/gl/gl_renderer.h"

#include <utility>

#include <QImage>
#include <QOpenGLFunctions>

#include "platform/base/paths.h"
#include "platform/services/qt_text.h"
#include "views/gl/gl_camera.h"
#include "views/gl/gl_terrain.h"

namespace kest {
namespace {

constexpr GLfloat kZenithColor[] = {0.247F, 0.431F, 0.733F};
constexpr GLfloat kHorizonColor[] = {0.45F, 0.65F, 0.963F};

constexpr double kCompassScale = 0.75;
constexpr double kCompassInset = 67;
constexpr int kCompassRadius = 62;

std::optional<CGLTexture> LoadTexture(const Path& path) {
    // Four bytes a pixel leave no padding at the end of a row, as TexturePixels demands. An
    // unreadable file gives a null picture, which stays null through the conversion.
    const QImage picture = QImage(FromPath(path), "PNG").convertToFormat(QImage::Format_RGBA8888);
    if (picture.isNull()) return std::nullopt;
    return CGLTexture({picture.constBits(), picture.size(), GL_RGBA}, picture.rect());
}

void ResetMatrices() {
    // GL_PROJECTION comes last and stays selected; DrawCompass counts on that for its glOrtho.
    for (const GLenum matrix : {GL_MODELVIEW, GL_PROJECTION}) {
        glMatrixMode(matrix);
        glLoadIdentity();
    }
}

/// The lower half is of one colour, which clearing fills fastest.
void DrawSky() {
    glClearColor(kHorizonColor[0], kHorizonColor[1], kHorizonColor[2], 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    ResetMatrices();
    glBegin(GL_QUADS);
    glColor3fv(kHorizonColor);
    glVertex2i(-1, 0);
    glVertex2i(1, 0);
    glColor3fv(kZenithColor);
    glVertex2i(1, 1);
    glVertex2i(-1, 1);
    glEnd();
}

void DrawDial(const std::optional<CGLTexture>& texture, double degrees) {
    if (!texture) return;
    texture->Bind();
    glPushMatrix();
    // Positive angles turn counter-clockwise: at heading 90, facing east, the top of the picture
    // points left.
    glRotated(degrees, 0, 0, 1);
    glBegin(GL_QUADS);
    for (const auto& [s, t] : {std::pair{0, 1}, {1, 1}, {1, 0}, {0, 0}}) {
        glTexCoord2i(s, t);
        glVertex2i((2 * s - 1) * kCompassRadius, (1 - 2 * t) * kCompassRadius);
    }
    glEnd();
    glPopMatrix();
}

}  // namespace

CGLRenderer::CGLRenderer(const Path& imageFolder, double xScale)
    : m_compass(LoadTexture(ResolvePath(imageFolder, "Compass.png"))),
      m_glass(LoadTexture(ResolvePath(imageFolder, "CompassGlass.png"))),
      m_xScale(xScale) {}

void CGLRenderer::Draw(const CGLCamera& camera, const CGLTerrain& terrain, QSize size,
                       double pixelRatio) const {
    glViewport(0, 0, size.width(), size.height());
    DrawSky();
    camera.SetUpView(static_cast<double>(size.width()) / size.height(), m_xScale);
    glEnable(GL_DEPTH_TEST);
    terrain.Draw();
    glDisable(GL_DEPTH_TEST);
    DrawCompass(camera.heading, QSizeF(size) / pixelRatio);
}

void CGLRenderer::DrawCompass(double heading, QSizeF size) const {
    // A frame of 600 by 450 desktop pixels becomes 800 by 600 units, so the dial's radius of 62
    // units covers 46.5 of those pixels at any pixel ratio.
    const QSizeF room = size / kCompassScale;
    ResetMatrices();
    glOrtho(0, room.width(), 0, room.height(), -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glTranslated(kCompassInset, room.height() - kCompassInset, 0);

    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    // The frame itself stays opaque.
    QOpenGLContext::currentContext()->functions()->glBlendFuncSeparate(
        GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    // The default texture mode multiplies by the current colour, so white leaves the pictures as
    // they are.
    glColor3f(1, 1, 1);
    DrawDial(m_compass, heading);
    DrawDial(m_glass, 0);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
}

}  // namespace kest
