#include "devlink/wirelink/stream_io.h"

#include "devlink/wirelink/stream.h"
#include "platform/base/last_error.h"
#include "platform/base/number_text.h"

namespace kest::wirelink {

void hlvCStreamIO::OnDataReady() {
    if (const auto owner = Owner()) owner->OnDataReady(*this);
}

void hlvCStreamIO::OnDisconnected() {
    if (const auto owner = Owner()) owner->OnStreamDisconnect();
}

int32_t hlvCStreamIO::RecordFailure(const std::string& deviceName, std::source_location where) {
    const uint32_t error = GetLastError();
    const Path module = Path(where.file_name()).filename();
    m_lastErrorText = StringPrintf("%s:%u, error %u", module.c_str(), where.line(), error);
    if (!deviceName.empty()) m_lastErrorText += " name '" + deviceName + "'";
    return error != kErrorSuccess ? static_cast<int32_t>(error) : kFailure;
}

}  // namespace kest::wirelink
