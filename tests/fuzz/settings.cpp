// The per-user settings file, read for a value and then written, as every program reads it.

#include "platform/base/settings.h"
#include "fuzz/fuzz_input.h"
#include "support/temp_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kest;
    static const test::TempSettings settings;
    test::WriteFile(SettingsPath(), {data, size});
    ReadSetting("Hosts/Service");
    ReadIntSetting("Usb/Id", 0);
    ReadListSetting("Drives/Removable");
    WriteSetting("Usb/Id", "5");
    WriteListSetting("Drives/Removable", {"/media/a", "/media/b"});
    RemoveSetting("Hosts/Service");
    return 0;
}
