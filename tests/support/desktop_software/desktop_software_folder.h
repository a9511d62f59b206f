#pragma once

#include "support/temp_folder.h"

namespace kest::test {

/// The folder in which Palmbridge looks for desktop software, empty at first. stand_in.h tells
/// what the stand-ins make of its contents. Needs a TempSettings.
class DesktopSoftwareFolder : public TempFolder {
public:
    DesktopSoftwareFolder();

    /// Returns the viewer folder of the one user, "Ada". `library` may also be "Instaide.so".
    Path InstallPalmDesktop(const char* library = "UserData.so") const;
    /// Returns the root of a connected device that has "My Documents".
    Path InstallPocketPC() const;

    /// Writes Ada's "devcaps.dat".
    void SetPalmScreen(uint16_t colorMask, int width, int height) const;

private:
    void Install(const char* library) const;
};

}  // namespace kest::test
