#pragma once

#include <functional>

#include "platform/ui/form.h"
#include "transfer/receiver/gps_connection.h"

namespace kest {

/// The button "Test GPS Connection" with the field for its result.
class CConnectionTester final : public FormPage {
public:
    enum Id { kIdTest = 1353, kIdResult = 1077 };

    explicit CConnectionTester(std::function<GpsConnection()> getConnection);

    void ShowResult(const QString& text);

private:
    QString m_strResult;
};

/// Shows the receiver that the preferences name, with buttons to change and to test it.
class CReceiverPanel final : public FormPage {
public:
    enum Id { kIdReceiver = 1354, kIdConnection, kIdChangeSettings };

    /// Without `changeSettings` that button is disabled.
    explicit CReceiverPanel(const std::function<void()>& changeSettings);

private:
    void ShowPreferences();

    QString m_strReceiver;
    QString m_strConnection;
    CConnectionTester* m_tester = new CConnectionTester(GpsConnection::FromPreferences);
};

}  // namespace kest
