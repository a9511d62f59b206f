#pragma once

// Whole files, with a sentence for the user in `error` when they fail.

#include <QString>
#include <optional>

#include "platform/base/types.h"
#include "transfer/gps_data.h"

namespace kest {

std::optional<Bytes> ReadTransferFile(const Path& path, QString& error);
/// A GPX file, read and parsed; nullopt when it cannot be read.
std::optional<GpsReadResult> ReadGpxTransferFile(const Path& path, QString& error);
/// A failure leaves the old file.
bool WriteTransferFile(const Path& path, ByteSpan contents, QString& error);

/// For a file or the clipboard, called `source`, in which a reader found `fault`.
QString DescribeUnreadable(const QString& source, const QString& fault);
/// Why `read`, from `source`, gives nothing to import; empty when it holds something.
QString DescribeNothingToImport(const QString& source, const GpsReadResult& read);

}  // namespace kest
