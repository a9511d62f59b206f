#include <dlfcn.h>
#include <gmock/gmock.h>
#include <link.h>

#include "support/main/run_with_application.h"
#include "support/private_home.h"
#include "support/virtual_display.h"

namespace {

/// Mesa unloads its driver when the display closes, or when a test ends an EGL display. The leak
/// checker would then report the driver's caches, without a library name by which to suppress
/// them. Xvfb's software driver is kept loaded from the start, any other from the end.
class KeepGraphicsDriverLoaded final : public testing::Environment {
    static constexpr char kDriverFolder[] = "/usr/lib/x86_64-linux-gnu/dri";

    void SetUp() override {
        const QString folders = qEnvironmentVariable("LIBGL_DRIVERS_PATH") + ":" + kDriverFolder;
        for (const QString& folder : folders.split(':', Qt::SkipEmptyParts)) {
            const QByteArray driver = (folder + "/swrast_dri.so").toLocal8Bit();
            if (dlopen(driver.constData(), RTLD_LAZY | RTLD_NODELETE)) break;
        }
    }

    void TearDown() override {
        const link_map* library = nullptr;
        dlinfo(dlopen(nullptr, RTLD_LAZY), RTLD_DI_LINKMAP, &library);
        for (; library; library = library->l_next) {
            if (std::string_view(library->l_name).ends_with("_dri.so"))
                dlopen(library->l_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();

    testing::AddGlobalTestEnvironment(new KeepGraphicsDriverLoaded);
    const kest::test::PrivateHome home;
    const kest::test::VirtualDisplay display;
    return kest::test::RunWithApplication(argc, argv, "xcb");
}
