#include "objectdb/base/status.h"

namespace kest::orbisdb {
namespace {

struct Message {
    Status status;
    const char* text;
};

// Callers show and compare these texts, so they stay as they are, spelling included.
constexpr Message kMessages[] = {
    {kErrInvalidArgument, "Invalid argument"},
    {kErrInternal, "Internal error occurred"},
    {kErrNotImplemented, "Method or function is not implemented yet"},
    {kErrNotInitialized, "No initialization was done"},
    {kErrNotFound, "Not found"},
    {kErrNestedTransaction, "Nested transactions are not allowed"},
    {kErrBindFailed, "RUZ core was unable to bind DB table record to an object"},
    {kErrNoRelationship,
     "No relationship between records was found. This can be caused by using an incorrect version "
     "of DB layout or an old version of Orbisdb library"},
    {kErrMultiFieldKey,
     "Relationship was found but references multiple foreign key fields. This can be caused by "
     "using an incorrect version of DB layout or an incorrect version of Orbisdb library"},
    {kErrUnknownReference,
     "No relationship between records was found. This can be caused by using an incorrect version "
     "of DB layout or an old version of Orbisdb library"},
    {kErrIntegrityViolation,
     "Reference integrity violation ocurred. You are trying to delete records that refers some "
     "records in the foreign key table and cascade deletion option was not defined in DB schema. "
     "You should first delete the records in the foreign key table"},
    {kErrForeignReference,
     "The reference with id specified in Orbisdb library refers to a different table. This can be "
     "caused by using an incorrect version of DB layout or an incorrect version of Orbisdb "
     "library"},
    {kErrNoSuchOrdinal, "The table doesn't contain field with specified ordinal"},
    {kErrUnaryOperation,
     "The unary operation specified in your OQL statement couldn't be applied to an object. You "
     "are probably trying to apply this operation to a column that contains NULL values"},
    {kErrCast,
     "The value could not be casted to perform requested bunary operation. Rewise your OQL "
     "statement"},
    {kErrBinaryOperation,
     "The binary operation specified in your OQL statement couldn't be applied to an object. You "
     "are probably trying to apply this operation to a column that contains NULL values"},
    {kErrDivideByZero, "OQL processor was forced to execute divide by zero operation"},
    {kErrLayoutNotFound, "DB layout file has not been found"},
    {kErrLayoutInvalid, "DB Layout file is of invalid format"},
    {kErrNotAnObject, "You've tried to execute operation on something that is not an object"},
    {kErrInvalidStatement, "Invalid OQL statement"},
    {kErrCatastrophic, "Catastrophic failure"},
    {kErrParameterMultiValued, "Parameter is of invalid type or has multiple values"},
    {kErrParameterNotFound, "OQL parameter was not found"},
    {kErrParameterWithoutValue, "Parameter is of invalid type or has multiple values"},
    {kErrNullValue, "The value of a column is NULL"},
    {kErrNoLetterhopIndex, "No index exists on Letterhop table. Contact the developers"},
    {kErrSystemTableBind, "Bind operation is forbidden for system tables"},
    {kErrSystemObject, "You cannot create system objects"},
    {kErrIndexNotFound, "Index is not found or is invalid"},
    {kErrIndexKeyCount, "Index is not found or is invalid"},
    {kErrNoSuchField, "No field with specified name was found"},
    {kErrNoEntity, "Internal OQL processing error (no entity)"},
    {kErrCancelled, "The operation was cancelled"},
    {kErrIndexOutOfRange, "Index is out of range"},
    {kErrUnexplained,
     "Some external component returned an error but has not correctly set the error status. This "
     "could be a result of RUZ remoting failure"},
    {kErrConnectionFailed, "Remote connection failed"},
    {kErrBadValue, "Error in value"},
    {kErrRecordLimit, "Vendor defined record limit has been reached"},
    {kErrConversionFailed,
     "RUZ failed to convert a database to a new version. This could be caused by column type "
     "change"},
    {kErrUndefinedVariable, "The requested system variable is undefined"},
    {kErrDuplicateKey, "You've tried to insert duplicate value to a unique key field"},
    {kErrComparisonFailed,
     "Record comparison operation failed while query execution. Comparing fields may not exist or "
     "have invalid type."},
    {kErrRowsetChanged, "The rowset has been changed."},
    {kErrProviderFailed, "Framework failed to initialize pluggable storage provider."},
    {kErrNotSupported,
     "This feature is not supported. Some RUZ features are only supported by pluggable storage "
     "providers."},
    {kErrBufferTooSmall, "Provided buffer is too small for requested operation."},
    {kErrExtractorFailed, "Extractor failed to fetch records."},
};

}  // namespace

const char* StatusMessage(Status status) {
    for (const Message& message : kMessages) {
        if (message.status == status) return message.text;
    }
    return nullptr;
}

}  // namespace kest::orbisdb
