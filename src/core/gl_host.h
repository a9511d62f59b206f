#pragma once

#include <cstdint>

#include "core/x_string.h"

namespace kest {

/// The folder of the running program with a closing slash; empty when it cannot be found.
XString GetModuleFolder();

/// Cuts `name` at its last point, if it has one.
void StripExtension(char* name);

/// Restarts the interval timer of the 3D engine. True for the first start in this process.
bool StartFrameTimer();
double GetFrameTimerSeconds();

/// What the 3D engine may ask of the program that hosts it.
class CGLHost {
public:
    virtual ~CGLHost() = default;

    /// The host holds one image at a time.
    virtual bool LoadImage(const char* path) = 0;
    virtual void FreeImage() = 0;
    /// Red, green and blue of each pixel, top row first, without padding. Null without an image.
    virtual const uint8_t* GetImagePixels() const = 0;
    virtual int GetImageWidth() const = 0;
    virtual int GetImageHeight() const = 0;

    /// Lists the files of `folder` whose names contain ".kgl", in place of the previous list.
    virtual void ListFiles(const char* folder) = 0;
    virtual void ClearFileList() = 0;
    virtual int GetFileCount() const = 0;
    /// These give an empty name outside the list.
    virtual XString GetFileName(int index) const = 0;
    virtual XString GetNextFileName() = 0;

    /// "Resources/" in the module folder; empty when that cannot be found.
    virtual XString GetResourceFolder() const;
    virtual bool IsAvailable() const { return true; }
    virtual bool StartTimer() { return StartFrameTimer(); }
    virtual double GetElapsedSeconds() const { return GetFrameTimerSeconds(); }
};

}  // namespace kest
