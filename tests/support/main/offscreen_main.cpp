#include <gmock/gmock.h>

#include "support/main/run_with_application.h"
#include "support/private_home.h"

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    const kest::test::PrivateHome home;
    return kest::test::RunWithApplication(argc, argv, "offscreen");
}
