#pragma once

#include <QString>

#include "online/http_session.h"

namespace kest {

/// One line that tells the user why a transfer from `host` broke off, in words. The network
/// library's numbers belong in the network log instead. `cause` is the library's own account of
/// the failure, such as why a certificate is not trusted; it may be empty.
QString DescribeNetFailure(NetError error, const QString& host, const QString& cause);

}  // namespace kest
