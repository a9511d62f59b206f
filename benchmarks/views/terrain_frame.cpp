// One frame of the 3D view, against a bare draw of as many textured triangles that is read back
// from a buffer of the same size.

#include <QGuiApplication>
#include <QOpenGLFramebufferObject>

#include "harness/benchmark.h"
#include "nui/n_image.h"
#include "platform/services/qt_text.h"
#include "support/temp_folder.h"
#include "support/virtual_display.h"
#include "views/gl/config/config_file.h"
#include "views/gl/gl_context.h"
#include "views/gl/gl_texture.h"
#include "views/gl/gl_view.h"

namespace kest {
namespace {

constexpr int kPosts = 192;
constexpr int kTextureSide = 1024;
constexpr QSize kFrame{960, 900};
constexpr int kRuns = 61;

TerrainGrid MakeHills() {
    TerrainGrid grid{
        CGeoRect::FromDegrees(-95.55, 37.05, -95.45, 36.95), 11000, kPosts, kPosts, {}};
    for (int post = 0; post < kPosts * kPosts; ++post) {
        const int row = post / kPosts;
        // Heights are stored row by row, kPosts to a row, and stay between 400 - 150 = 250 and 400
        // + 150 = 550, which fits int16_t.
        grid.meters.push_back(
            static_cast<int16_t>(400 + 150 * std::sin(post % kPosts / 9.0) * std::cos(row / 13.0)));
    }
    return grid;
}

// Records the grid as kPosts - 1 = 191 strips. Each has 2 * 192 = 384 vertices and so 382
// triangles, 72,962 in all. The sums are done while the list is compiled, so they stay out of the
// timed draw. The caller owns the list.
GLuint CompileBareMesh(const TerrainGrid& grid) {
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    for (int strip = 0; strip + 1 < kPosts; ++strip) {
        glBegin(GL_TRIANGLE_STRIP);
        for (int vertex = 0; vertex < 2 * kPosts; ++vertex) {
            const int column = vertex / 2;
            // Even vertices lie on the row strip + 1 and odd ones on the row strip: the first
            // strip begins (0,1), (0,0), (1,1), (1,0) as column and row. This order sets the
            // winding, and TimeBareFrame() culls faces by it.
            const int row = strip + 1 - vertex % 2;
            const double s = 1.0 * column / kPosts;
            const double t = 1.0 * row / kPosts;
            glTexCoord2d(s, t);
            glVertex3d(s * grid.area.Width(), t * grid.area.Height(), grid.At(column, row));
        }
        glEnd();
    }
    glEndList();
    return list;
}

// Calls OpenGL directly, so a context must be current on entry, and the scene must already have
// its terrain, whose grid becomes the mesh.
double TimeBareFrame(CGLScene& scene, NImage& map) {
    QOpenGLFramebufferObject buffer(kFrame, QOpenGLFramebufferObject::CombinedDepthStencil);
    buffer.bind();
    int format = 0;
    const QSize side(kTextureSide, kTextureSide);
    const CGLTexture texture({map.GetRGBBuffer(format), side}, {{}, side});
    const GLuint mesh = CompileBareMesh(scene.GetGrid());
    scene.GetCamera().SetUpView(1.0 * kFrame.width() / kFrame.height(), 1);
    for (const GLenum feature : {GL_TEXTURE_2D, GL_DEPTH_TEST, GL_CULL_FACE}) glEnable(feature);

    QImage pixels(kFrame, QImage::Format_RGBA8888);
    return bench::MedianSeconds(
        [&] {
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            glCallList(mesh);
            // Reading back makes the measurement wait for the finished drawing instead of timing
            // only the queueing of commands. A row takes 960 * 4 = 3,840 bytes, a multiple of
            // four, so the default pack alignment and the rows of QImage agree.
            glReadPixels(0, 0, kFrame.width(), kFrame.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                         pixels.bits());
        },
        kRuns);
}

bool Run() {
    const test::TempDataFolder data;
    QImage dial(128, 128, QImage::Format_ARGB32);
    dial.fill(QColor(255, 255, 255, 128));
    for (const char* name : {"Compass.png", "CompassGlass.png"}) dial.save(FromPath(data / name));
    NImage map(kTextureSide, kTextureSide);
    map.GetSurface().fill(Qt::darkGreen);

    // The pixel format that the program would choose on this display: the first is not always one
    // that the scene can use.
    GLConfig config;
    config.formats = CGLContext::Probe().value_or(FoundFormats());
    bench::Require(config.ChooseBest(), "the display has no pixel format for the scene");

    CGLView engine([] {});
    // The chain stops at the first step that fails, so terrain and texture are only set on a scene
    // that has started in a working context.
    bench::Require(engine.GetContext().Create(config.chosenFormat) == GLError::kNone &&
                       engine.StartScene(1) && engine.SetTerrain(MakeHills(), kTextureSide, 1) &&
                       engine.SetTexture(map) == 0,
                   "the scene could not be built");
    engine.GetScene()->GetCamera().SetHeightAboveGround(170);
    // The engine is timed before TimeBareFrame() runs, because that sets the same scene's camera
    // and switches OpenGL features on.
    const double ours = bench::MedianSeconds(
        [&] { bench::Require(!engine.Render(kFrame).isNull(), "no frame"); }, kRuns);
    return bench::Report("terrain-frame", ours, TimeBareFrame(*engine.GetScene(), map), 1.5);
}

}  // namespace
}  // namespace kest

int main(int argc, char** argv) {
    // The display has to exist before QGuiApplication, which connects to it on construction with
    // the xcb plugin. Being declared first, it is also destroyed last.
    const kest::test::VirtualDisplay display;
    qputenv("QT_QPA_PLATFORM", "xcb");
    const QGuiApplication application(argc, argv);
    return kest::Run() ? 0 : 1;
}
