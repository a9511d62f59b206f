#pragma once

#include <cstdint>

namespace kest::orbisdb {

/// The result of an operation: negative for a failure, kOk for success, and positive for a call
/// that worked but whose answer is not a plain yes. A storage failure that has no code of its own
/// arrives as the negated system error number.
using Status = int32_t;

constexpr bool Failed(Status status) { return status < 0; }

constexpr Status kOk = 0;
/// No: not found, not defined, nothing to do.
constexpr Status kFalse = 100001;
constexpr Status kNoMoreRows = 100002;

// Answers of a record filter, besides kOk.
constexpr Status kFilterReject = 100020;
/// Rejected, and no later record of the scan can pass.
constexpr Status kFilterEndScan = 100021;

// Answers of a notification sink, besides kOk.
constexpr Status kNotifyCancel = 100050;
constexpr Status kNotifySkip = 100051;
constexpr Status kNotifyUseExisting = 100052;
constexpr Status kNotifyOverwrite = 100053;
constexpr Status kNotifyContinue = 100103;

// Answers of a record comparer.
constexpr Status kRecordsEqual = 100100;
constexpr Status kRecordBefore = 100101;
constexpr Status kRecordAfter = 100102;

constexpr Status kErrInvalidArgument = -0x10000;
constexpr Status kErrInternal = -0x10001;
constexpr Status kErrNotImplemented = -0x10002;
constexpr Status kErrNotInitialized = -0x10003;
constexpr Status kErrNotFound = -0x10004;
constexpr Status kErrNestedTransaction = -0x10005;
constexpr Status kErrBindFailed = -0x10007;
constexpr Status kErrNotStored = -0x10008;
constexpr Status kErrNoRelationship = -0x10009;
constexpr Status kErrMultiFieldKey = -0x1000A;
constexpr Status kErrUnknownReference = -0x1000B;
constexpr Status kErrIntegrityViolation = -0x1000C;
constexpr Status kErrForeignReference = -0x1000D;
constexpr Status kErrNoSuchOrdinal = -0x1000E;
constexpr Status kErrUnaryOperation = -0x1000F;
constexpr Status kErrCast = -0x10010;
constexpr Status kErrBinaryOperation = -0x10011;
constexpr Status kErrDivideByZero = -0x10012;
constexpr Status kErrLayoutNotFound = -0x10013;
constexpr Status kErrLayoutInvalid = -0x10014;
constexpr Status kErrNotAnObject = -0x10015;
constexpr Status kErrInvalidStatement = -0x10016;
constexpr Status kErrCatastrophic = -0x10017;
constexpr Status kErrParameterMultiValued = -0x10018;
constexpr Status kErrParameterNotFound = -0x10019;
constexpr Status kErrParameterWithoutValue = -0x1001A;
constexpr Status kErrNullValue = -0x1001B;
constexpr Status kErrNoLetterhopIndex = -0x1001C;
constexpr Status kErrSystemTableBind = -0x1001D;
constexpr Status kErrSystemObject = -0x1001F;
constexpr Status kErrIndexNotFound = -0x10021;
constexpr Status kErrIndexKeyCount = -0x10022;
constexpr Status kErrNoSuchField = -0x10023;
constexpr Status kErrNoEntity = -0x10024;
constexpr Status kErrCancelled = -0x10025;
constexpr Status kErrIndexOutOfRange = -0x10026;
constexpr Status kErrUnexplained = -0x10027;
constexpr Status kErrConnectionFailed = -0x10028;
constexpr Status kErrEntityWithoutRecord = -0x10029;
constexpr Status kErrBadValue = -0x1002A;
constexpr Status kErrRecordLimit = -0x1002B;
constexpr Status kErrConversionFailed = -0x1002C;
constexpr Status kErrUndefinedVariable = -0x1002D;
constexpr Status kErrDuplicateKey = -0x1002F;
constexpr Status kErrComparisonFailed = -0x10030;
constexpr Status kErrRowsetChanged = -0x10031;
constexpr Status kErrRecordDeleted = -0x10033;
constexpr Status kErrProviderFailed = -0x10034;
constexpr Status kErrNotSupported = -0x10035;
constexpr Status kErrBufferTooSmall = -0x10036;
constexpr Status kErrExtractorFailed = -0x10037;

/// The fixed English text of a failure, or null for a status that has none.
const char* StatusMessage(Status status);

}  // namespace kest::orbisdb

/// Leaves the calling function with the status of `call` when that is a failure.
#define ORBISDB_RETURN_IF_FAILED(call)                                      \
    do {                                                                    \
        const ::kest::orbisdb::Status returnedStatus = (call);              \
        if (::kest::orbisdb::Failed(returnedStatus)) return returnedStatus; \
    } while (false)
