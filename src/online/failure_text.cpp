/*
 * Turns a network error and a host into one sentence for the user. Certificate failures are built
 * apart, because they alone quote the library's cause; the others come from a table, and an error
 * without a row gets a general sentence.
 */
#include "online/failure_text.h"

namespace kest {
namespace {

struct FailureRow {
    NetError error;
    const char* text;  ///< %1 is the host.
};

constexpr FailureRow kFailures[] = {
    {NetError::kTimeout, "The map server %1 did not answer in time. Please try again later."},
    {NetError::kUnknownHost, "Cannot reach %1: no server of that name is known."},
    {NetError::kCancelled, "The request to %1 was cancelled."},
    {NetError::kCannotConnect, "Cannot reach %1."},
    {NetError::kClosedEarly, "The server %1 closed the connection early, so nothing was kept."},
    {NetError::kInvalidResponse, "The server %1 sent an answer that KEST! cannot read."},
    // Short enough for the update notice, which shows 80 characters.
    {NetError::kTooSlow, "The map server %1 is sending too slowly. Please try again later."},
};

/// "The certificate is self-signed, and untrusted" as the end of a sentence.
QString AsClause(QString cause) {
    while (cause.endsWith('.')) cause.chop(1);
    // A cause made up of nothing but full stops is empty by now and has no first letter.
    if (!cause.isEmpty()) cause[0] = cause[0].toLower();
    return cause;
}

}  // namespace

QString DescribeNetFailure(NetError error, const QString& host, const QString& cause) {
    if (error == NetError::kCertificate) {
        // "The issuer is unknown." becomes "the issuer is unknown", which then follows "because"
        // in the sentence.
        const QString clause = AsClause(cause);
        return clause.isEmpty()
                   ? QString("The certificate of %1 is not trusted.").arg(host)
                   : QString("The certificate of %1 is not trusted because %2.").arg(host, clause);
    }
    for (const FailureRow& row : kFailures) {
        if (row.error == error) return QString(row.text).arg(host);
    }
    return QString("The transfer from %1 failed.").arg(host);
}

}  // namespace kest
