/*
 * Keeps an error number for each thread and translates `errno` values into such numbers, and
 * numbers into sentences. A failing function typically ends in FailWith or FailWithErrno, which
 * store the number and return false in one step. Both translations search a constant table from
 * the top and have an answer for values without a row.
 */
#include "platform/base/last_error.h"

#include <cerrno>

namespace kest {
namespace {

// Each thread has its own value, which starts as success, so a failure in one thread does not show
// in another.
thread_local uint32_t lastError = kErrorSuccess;

struct ErrnoRow {
    int errnoValue;
    uint32_t error;
};

// Several `errno` values may share one number, as EACCES, EPERM and EISDIR do, so the way back is
// not unique. On Linux EAGAIN equals EWOULDBLOCK, with which a non-blocking flock reports a lock
// held elsewhere; hence the sharing violation.
constexpr ErrnoRow kErrnoTable[] = {
    {0, kErrorSuccess},
    {ENOENT, kErrorFileNotFound},
    {ENOTDIR, kErrorPathNotFound},
    {EMFILE, kErrorTooManyOpenFiles},
    {ENFILE, kErrorTooManyOpenFiles},
    {EACCES, kErrorAccessDenied},
    {EPERM, kErrorAccessDenied},
    {EISDIR, kErrorAccessDenied},
    {EBADF, kErrorInvalidHandle},
    {ENOMEM, kErrorNotEnoughMemory},
    {EROFS, kErrorWriteProtect},
    {ENOMEDIUM, kErrorNotReady},
    {ESPIPE, kErrorSeek},
    {ETXTBSY, kErrorSharingViolation},
    {EAGAIN, kErrorSharingViolation},
    {ENOTSUP, kErrorNotSupported},
    {EINVAL, kErrorInvalidParameter},
    {EPIPE, kErrorBrokenPipe},
    {ENOSPC, kErrorDiskFull},
    {EDQUOT, kErrorDiskFull},
    {ENOTEMPTY, kErrorDirNotEmpty},
    {EBUSY, kErrorBusy},
    {EEXIST, kErrorAlreadyExists},
    {ENAMETOOLONG, kErrorFilenameTooLong},
    {EFBIG, kErrorFileTooLarge},
    {EIO, kErrorIoDevice},
    {ENODEV, kErrorDeviceNotConnected},
    {ENXIO, kErrorDeviceNotConnected},
    {ECANCELED, kErrorCancelled},
    {ETIMEDOUT, kErrorTimeout},
    {ENOTCONN, kErrorNotConnected},
};

struct TextRow {
    uint32_t error;
    const char* text;
};

// Not every number in the header has a sentence. kErrorSeek has none, so ErrorText gives "Error 25
// occurred." for it.
constexpr TextRow kTexts[] = {
    {kErrorSuccess, "No error occurred."},
    {kErrorFileNotFound, "The file was not found."},
    {kErrorPathNotFound, "The folder was not found."},
    {kErrorTooManyOpenFiles, "Too many files are open."},
    {kErrorAccessDenied, "Access is denied."},
    {kErrorNotEnoughMemory, "There is not enough memory."},
    {kErrorInvalidData, "The data is invalid."},
    {kErrorWriteProtect, "The disk is write-protected."},
    {kErrorNotReady, "The device is not ready."},
    {kErrorSharingViolation, "The file is in use by another program."},
    {kErrorInvalidParameter, "A parameter is incorrect."},
    {kErrorDiskFull, "The disk is full."},
    {kErrorModNotFound, "The library could not be loaded."},
    {kErrorBusy, "The resource is in use."},
    {kErrorAlreadyExists, "The file already exists."},
    {kErrorFilenameTooLong, "The file name is too long."},
    {kErrorFileTooLarge, "The file is too large."},
    {kErrorIoDevice, "The device reported an input or output error."},
    {kErrorDeviceNotConnected, "The device is not connected."},
    {kErrorCancelled, "The operation was cancelled."},
    {kErrorTimeout, "The operation timed out."},
};

}  // namespace

uint32_t GetLastError() { return lastError; }

void SetLastError(uint32_t error) { lastError = error; }

bool FailWith(uint32_t error) {
    SetLastError(error);
    return false;
}

// Has to follow the failed call directly, since another library call in between may change
// `errno`.
bool FailWithErrno() { return FailWith(ErrorFromErrno(errno)); }

uint32_t ErrorFromErrno(int errnoValue) {
    for (const ErrnoRow& row : kErrnoTable)
        if (row.errnoValue == errnoValue) return row.error;
    // ELOOP, for instance, has no row and gives 31. A failure thus never turns into success for
    // want of a row.
    return kErrorGenFailure;
}

// The result points to a string constant: it stays valid while the program runs, and the caller
// must not free it.
const char* FindErrorText(uint32_t error) {
    for (const TextRow& row : kTexts)
        if (row.error == error) return row.text;
    return nullptr;
}

std::string ErrorText(uint32_t error) {
    const char* text = FindErrorText(error);
    // The whole sum belongs to the second branch, so a known sentence is returned without the
    // number.
    return text ? text : "Error " + std::to_string(error) + " occurred.";
}

}  // namespace kest
