#pragma once

#include "online/wait_until.h"
#include "support/application/application_fixture.h"
#include "support/sheetmart/simulated_service.h"

namespace kest::test {

/// The running program, with the simulated service to talk to.
class OnlineTest : public ApplicationTest {
protected:
    ~OnlineTest() override { Quit(); }

    static void RememberAccount(CKestPrefs& prefs) {
        prefs.Sheetmart.UserID = 1;
        prefs.Sheetmart.Username = SheetmartModel::kUsername;
        prefs.Sheetmart.Password = SheetmartModel::kPassword;
        prefs.Sheetmart.SavePassword = 1;
    }

    SimulatedService service;
};

}  // namespace kest::test
