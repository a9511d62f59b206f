#include "handheld/palmbridge/errors.h"

#include "platform/base/last_error.h"
#include "platform/services/prompts.h"

namespace kest::palmbridge {

FileException::FileException(uint32_t code, const QString& path)
    : CMiscException(path + "\n\n" + SystemErrorText(code)), code(code) {}

QString SystemErrorText(uint32_t code) {
    const char* text = FindErrorText(code);
    return text ? text : FormatText(Text::UnknownError, {code});
}

bool ReportErrors(const std::function<bool()>& work) {
    try {
        return work();
    } catch (const std::bad_alloc&) {
        ShowWarning(SystemErrorText(kErrorNotEnoughMemory), kDefaultCaption);
    } catch (const std::exception& error) {
        ShowWarning(error.what(), kDefaultCaption);
    }
    return false;
}

}  // namespace kest::palmbridge
