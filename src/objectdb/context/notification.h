#pragma once

#include "objectdb/base/forward.h"

namespace kest::orbisdb {

/// What a sink is asked. It may always answer kOk, kNotifyCancel (the operation fails with
/// kErrCancelled) or a failure, which the operation returns.
enum hlvNotificationCode : int32_t {
    kNoNotification = 0,
    /// For types above 1000. kNotifySkip keeps the record and reports success.
    kBeforeDelete = 1,
    /// For types above 1000. The sink may change the record. Any answer but kOk and
    /// kNotifyContinue stops the write and is its result.
    kBeforeWrite = 2,
    /// Another record holds a unique key. kNotifySkip leaves this one unwritten,
    /// kNotifyUseExisting gives it the other's identity, and kNotifyOverwrite also writes its
    /// changed fields over the other's; after these three it is never written again. After kOk
    /// the write is tried again if the sink changed the record.
    kKeyConflict = 3,
};

class hlvCOdbEventArgs : public hlvCOdbObject {
public:
    explicit hlvCOdbEventArgs(hlvCOdbRecord* record = nullptr,
                              hlvNotificationCode code = kNoNotification)
        : m_pRecord(record), m_code(code) {}

    /// Not counted: the sender holds it during the notification.
    hlvCOdbRecord* m_pRecord;
    hlvNotificationCode m_code;
};

/// Called on the thread of the record operation, which waits for the answer.
class hlvCOdbNotificationSink : public hlvCOdbObject {
public:
    virtual Status OnNotification(hlvCOdbEventArgs* args) = 0;
};

/// Asks the sinks of the record's context.
Status SendRecordNotification(hlvCOdbRecord* record, hlvNotificationCode code);

}  // namespace kest::orbisdb
