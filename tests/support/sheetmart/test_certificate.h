#pragma once

#include <QByteArray>

namespace kest::test {

/// In PEM form.
struct TestCertificate {
    QByteArray certificate;
    QByteArray key;
};

/// A fresh, self-signed certificate for 127.0.0.1.
TestCertificate MakeLoopbackCertificate();

}  // namespace kest::test
