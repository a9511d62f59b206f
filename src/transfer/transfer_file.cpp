/*
 * Reads and writes whole files for transfers and words the messages for the user when that fails
 * or when a source holds nothing to import. The file functions touch `error` only on failure.
 */
#include "transfer/transfer_file.h"

#include <cerrno>

#include "platform/base/file_io.h"
#include "platform/base/safe_file.h"
#include "platform/services/qt_text.h"
#include "transfer/document_transfer.h"
#include "transfer/gpx/gpx_reader.h"
#include "transfer/import_report.h"

namespace kest {
namespace {

QString DescribeFailure(const char* verb, const Path& path) {
    // Takes errno before other calls can change it, so this must run directly after the file
    // operation that failed.
    const QString reason = qt_error_string(errno);
    return QString("KEST! could not %1 %2.\n\n%3.").arg(verb, FromPath(path), reason);
}

}  // namespace

std::optional<Bytes> ReadTransferFile(const Path& path, QString& error) {
    auto contents = ReadWholeFile(path);
    if (!contents) error = DescribeFailure("read", path);
    return contents;
}

std::optional<GpsReadResult> ReadGpxTransferFile(const Path& path, QString& error) {
    auto read = ReadGpxFile(path);
    if (!read) error = DescribeFailure("read", path);
    return read;
}

bool WriteTransferFile(const Path& path, ByteSpan contents, QString& error) {
    if (SafeReplace(path, contents)) return true;
    error = DescribeFailure("write", path);
    return false;
}

QString DescribeUnreadable(const QString& source, const QString& fault) {
    return QString("KEST! could not read %1, so nothing was imported.\n\n%2").arg(source, fault);
}

QString DescribeNothingToImport(const QString& source, const GpsReadResult& read) {
    // Objects are counted before the error is looked at, so a read that reports a fault but still
    // gave some objects counts as importable.
    if (CountObjects(read.data).Total() > 0) return {};
    if (!read.Ok()) return DescribeUnreadable(source, read.error);
    // A report with nothing but the left-out counts borrows the wording that ImportReport has for
    // them.
    ImportReport leftOut;
    leftOut.leftOut = read.leftOut;
    const QString reasons = leftOut.Reasons();
    return "There are no waypoints, routes or tracks in " + source + "." +
           (reasons.isEmpty() ? "" : "\n\n" + reasons);
}

}  // namespace kest
