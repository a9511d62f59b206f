#include <dlfcn.h>
#include <gmock/gmock.h>
#include <link.h>

#include "support/main/run_with_application.h"
#include "support/private_home.h"
#include "support/virtual_display.h"

namespace {

/// Mesa unloads its driver when the display closes. The leak checker would then report the
/// driver's caches, without a library name by which to suppress them.
class KeepGraphicsDriverLoaded final : public testing::Environment {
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
