#include "support/desktop_software/desktop_software_folder.h"

#include "handheld/palmbridge/device/desktop_software.h"
#include "platform/base/byte_writer.h"
#include "platform/base/settings.h"
#include "support/build_tree.h"

namespace kest::test {

DesktopSoftwareFolder::DesktopSoftwareFolder() {
    WriteSetting(palmbridge::kDesktopSoftwareSetting, Root().native());
}

Path DesktopSoftwareFolder::InstallPalmDesktop(const char* library) const {
    Install("CondMgr.so");
    Install(library);
    // Only the user's folder is made here; "Kest" below it is just named.
    return MakeFolder("Palm/Ada") / "Kest";
}

Path DesktopSoftwareFolder::InstallPocketPC() const {
    Install("rapi.so");
    return MakeFolder("PocketPC/My Documents").parent_path();
}

void DesktopSoftwareFolder::SetPalmScreen(uint16_t colorMask, int width, int height) const {
    ByteWriter caps;
    caps.WriteText("CDPK");
    caps.WriteU32(1);
    caps.WriteU16(colorMask);
    caps.WriteI32(width);
    caps.WriteI32(height);
    Write("Palm/Ada/Kest/DEVCAPS.DAT", caps.Data());
}

void DesktopSoftwareFolder::Install(const char* library) const {
    // The library must already be built in the tools folder.
    create_symlink(TestToolsDir() / library, Root() / library);
}

}  // namespace kest::test
