#pragma once

#include "gpxexchange/text.h"
#include "objectdb/context/notification.h"
#include "objectdb/records/record.h"

namespace kest::tracklane {

/// What the database asks about. Valid during the notification.
class hlvCRuzEventArgs {
public:
    explicit hlvCRuzEventArgs(hlvCOdbEventArgs* event = nullptr) : m_event(event) {}

    hlvCOdbRecord* GetRecord() const { return m_event ? m_event->m_pRecord : nullptr; }
    int32_t GetObjectType() const { return GetRecord() ? GetRecord()->GetObjectType() : 0; }
    hlvNotificationCode GetCode() const { return m_event ? m_event->m_code : kNoNotification; }

private:
    hlvCOdbEventArgs* m_event;
};

/// Answers the notifications of the databases that it is added to, on the thread that writes. It
/// may be destroyed while still registered, but not during a write on another thread.
class hlvBCRuzEventHandler {
public:
    hlvBCRuzEventHandler() = default;
    hlvBCRuzEventHandler(const hlvBCRuzEventHandler&) = delete;
    hlvBCRuzEventHandler& operator=(const hlvBCRuzEventHandler&) = delete;
    virtual ~hlvBCRuzEventHandler() { m_sink->handler = nullptr; }

    virtual Status OnNotification(const hlvCRuzEventArgs& event) = 0;

    hlvCOdbNotificationSink* GetSink() const { return m_sink; }

private:
    struct hlvCRuzSinkWrapper : hlvCOdbNotificationSink {
        explicit hlvCRuzSinkWrapper(hlvBCRuzEventHandler* owner) : handler(owner) {}

        Status OnNotification(hlvCOdbEventArgs* event) override {
            return handler ? handler->OnNotification(hlvCRuzEventArgs(event)) : kOk;
        }

        hlvBCRuzEventHandler* handler;
    };

    hlvCOdbObjectPtr<hlvCRuzSinkWrapper> m_sink = MakeObject<hlvCRuzSinkWrapper>(this);
};

}  // namespace kest::tracklane
