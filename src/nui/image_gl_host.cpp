/*
 * Keeps one loaded picture and one folder listing for the 3D engine, and reads the primary
 * screen's size and depth. Loading or listing again first drops what was held before, and the
 * pixel pointer is cleared together with its image.
 */
#include "nui/image_gl_host.h"

#include <utility>

#include <QGuiApplication>
#include <QScreen>

#include "core/x_file_find.h"

namespace kest {

bool CImageGLHost::LoadImage(const char* path) {
    FreeImage();
    RasterImage loaded;
    if (Failed(LoadImageFile(path, loaded, 24))) return false;
    m_image.AttachImage(std::move(loaded));
    int format = 0;
    m_pixels = m_image.GetRGBBuffer(format);
    return m_pixels != nullptr;
}

void CImageGLHost::FreeImage() {
    m_image.Destroy();
    m_pixels = nullptr;
}

void CImageGLHost::ListFiles(const char* folder) {
    ClearFileList();
    XFileFind find;
    // FindNextFile comes before the entry is read, and its result only decides about another
    // round, so the last match is still listed.
    for (bool more = find.FindFile((Path(folder) / "*.kgl*").c_str()); more;) {
        more = find.FindNextFile();
        if (!find.IsDirectory()) m_files.push_back(find.GetFileName());
    }
}

void CImageGLHost::ClearFileList() {
    m_files.clear();
    m_nextFile = 0;
}

XString CImageGLHost::GetFileName(int index) const {
    return index >= 0 && index < GetFileCount() ? m_files[index] : XString();
}

const DisplayCaps& ReadDisplayCaps() {
    static const DisplayCaps caps = [] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        // This result is kept too, so without a screen at the first call the zeros stay.
        if (!screen) return DisplayCaps();
        const QSize size = screen->size() * screen->devicePixelRatio();
        const int depth = screen->depth();
        return DisplayCaps{size.width(), size.height(), depth, depth <= 8 ? 1 << depth : 0};
    }();
    return caps;
}

}  // namespace kest
