#include <fcntl.h>
#include <sys/stat.h>
#include <string_view>

#include "platform/base/file_io.h"
#include "platform/base/text_encoding.h"
#include "platform/base/unique_fd.h"
#include "storage/storebridge/rda_context.h"

namespace kest::storebridge {

bool UdaLoadFile(const char16_t* path, uint32_t shareMode, void* buffer, uint32_t* size) {
    constexpr std::u16string_view kRemotePrefix = u"REMOTE:";
    if (!path || !size) return FailWith(kErrorInvalidParameter);
    if (ViewOrEmpty(path).starts_with(kRemotePrefix))
        return RemoteApi().RuzLoadFile(path + kRemotePrefix.size(), shareMode, buffer, size);

    const UniqueFd file(::open(Utf16ToHostName(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat status;
    if (!file || ::fstat(file.Get(), &status) != 0) return FailWithErrno();
    if (!S_ISREG(status.st_mode)) return FailWith(kErrorAccessDenied);
    if (status.st_size > UINT32_MAX) return FailWith(kErrorFileTooLarge);
    if (!buffer) {
        *size = static_cast<uint32_t>(status.st_size);
        return FailWith(kErrorInsufficientBuffer);
    }
    const auto count = ReadAt(file.Get(), 0, {static_cast<uint8_t*>(buffer), *size});
    *size = static_cast<uint32_t>(count.value_or(0));
    return count.has_value();
}

}  // namespace kest::storebridge
