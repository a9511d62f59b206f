#include <gmock/gmock.h>

#include "support/main/run_with_application.h"
#include "support/private_home.h"
#include "support/virtual_display.h"

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();

    const kest::test::PrivateHome home;
    const kest::test::VirtualDisplay display;
    return kest::test::RunWithApplication(argc, argv, "xcb");
}
