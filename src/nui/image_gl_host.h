#pragma once

#include <vector>

#include "core/gl_host.h"
#include "nui/n_image.h"

namespace kest {

/// The program's own host for the 3D engine, on NImage and XFileFind.
class CImageGLHost : public CGLHost {
public:
    bool LoadImage(const char* path) override;
    void FreeImage() override;
    const uint8_t* GetImagePixels() const override { return m_pixels; }
    int GetImageWidth() const override { return m_image.GetWidth(); }
    int GetImageHeight() const override { return m_image.GetHeight(); }

    void ListFiles(const char* folder) override;
    void ClearFileList() override;
    int GetFileCount() const override { return static_cast<int>(m_files.size()); }
    XString GetFileName(int index) const override;
    XString GetNextFileName() override { return GetFileName(m_nextFile++); }

private:
    NImage m_image;
    const uint8_t* m_pixels = nullptr;
    std::vector<XString> m_files;
    int m_nextFile = 0;
};

struct DisplayCaps {
    int width = 0;  ///< In pixels of the device.
    int height = 0;
    int bitsPerPixel = 0;
    int colorCount = 0;  ///< Only for 8 bits or fewer.
};

/// Of the primary screen, as it was at the first call.
const DisplayCaps& ReadDisplayCaps();

/// Makes sure that the display has been looked at.
class CDisplayInfo {
public:
    CDisplayInfo() { ReadDisplayCaps(); }
    virtual ~CDisplayInfo() = default;
};

}  // namespace kest
