/*
 * Runs the tests under a private home, without a QApplication.
 */
#include <gmock/gmock.h>

#include "support/private_home.h"

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    const kest::test::PrivateHome home;
    return RUN_ALL_TESTS();
}
