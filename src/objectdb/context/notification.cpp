#include "objectdb/context/notification.h"

#include "objectdb/context/context.h"
#include "objectdb/records/record.h"

namespace kest::orbisdb {

Status SendRecordNotification(hlvCOdbRecord* record, hlvNotificationCode code) {
    if (!record) return kErrInvalidArgument;
    if (!record->Context()) return kErrInternal;
    // Most records are written with nobody listening, and then nobody needs the arguments.
    if (!record->Context()->HasNotificationSinks()) return kOk;
    return record->Context()->SendNotification(MakeObject<hlvCOdbEventArgs>(record, code));
}

}  // namespace kest::orbisdb
