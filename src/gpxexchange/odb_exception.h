#pragma once

#include <exception>
#include <string>

#include "gpxexchange/text.h"
#include "objectdb/base/status.h"

namespace kest::tracklane {

/// How every failure travels inside the library, up to the exported functions.
class hlvCOdbException : public std::exception {
public:
    /// Without a message, the status's own text is used.
    explicit hlvCOdbException(Status status, const char16_t* message = nullptr) : m_status(status) {
        if (message) {
            m_message = Utf16ToUtf8(message);
        } else if (const char* text = StatusMessage(status)) {
            m_message = text;
        }
    }

    Status GetStatus() const { return m_status; }
    const char* what() const noexcept override { return m_message.c_str(); }

private:
    Status m_status;
    std::string m_message;
};

/// Turns any call that answers with a status into one that throws its failure.
inline Status Check(Status status) {
    if (Failed(status)) throw hlvCOdbException(status);
    return status;
}

/// The same for a call that answers with a flag.
inline void Require(bool succeeded, Status failure = kErrInternal) {
    if (!succeeded) throw hlvCOdbException(failure);
}

}  // namespace kest::tracklane
