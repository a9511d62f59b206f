#include "core/x_exception.h"

#include <algorithm>
#include <cerrno>
#include <vector>

#include "core/string_table.h"
#include "platform/base/last_error.h"

namespace kest {
namespace {

XString MessageAboutFile(uint32_t textId, const XString& fileName) {
    XString message;
    XFormatString1(message, textId,
                   fileName.IsEmpty() ? XString(XFindString(kUnnamedFileTextId)) : fileName);
    return message;
}

}  // namespace

constinit const XRuntimeClass XException::kClass =
    XRuntimeClass::Of<XException>("XException", &XObject::kClass);
constinit const XRuntimeClass XMemoryException::kClass =
    XRuntimeClass::Of<XMemoryException>("XMemoryException", &XException::kClass);
constinit const XRuntimeClass XNotSupportedException::kClass =
    XRuntimeClass::Of<XNotSupportedException>("XNotSupportedException", &XException::kClass);
constinit const XRuntimeClass XFileException::kClass =
    XRuntimeClass::Of<XFileException>("XFileException", &XException::kClass);
constinit const XRuntimeClass XArchiveException::kClass =
    XRuntimeClass::Of<XArchiveException>("XArchiveException", &XException::kClass);

void XException::Delete() {
    if (m_autoDelete) delete this;
}

bool XException::GetErrorMessage(char* buffer, int size, uint32_t* helpContext) const {
    if (helpContext) *helpContext = GetHelpContext();
    const XString message = GetMessage();
    XCopyText(message.View(), buffer, size);
    return !message.IsEmpty();
}

XString XSimpleException::GetMessage() const { return XString(XFindString(m_textId)); }

XMemoryException::XMemoryException(bool autoDelete)
    : XSimpleException(autoDelete, kOutOfMemoryTextId) {}

XNotSupportedException::XNotSupportedException(bool autoDelete)
    : XSimpleException(autoDelete, kNotSupportedTextId) {}

uint32_t XFileException::GetHelpContext() const { return kFileCauseTextId + m_cause; }

XString XFileException::GetMessage() const {
    return MessageAboutFile(GetHelpContext(), m_fileName);
}

XFileException::Cause XFileException::OsErrorToException(int32_t osError) {
    static const struct {
        Cause cause;
        std::vector<int32_t> errors;
    } kCauses[] = {
        {kNone, {0}},
        {kFileNotFound, {2, 6, 18, 107}},
        {kBadPath,
         {3, 15, 17, 34, 52, 53, 55, 67, 70, 85, 111, 123, 124, 125, 144, 154, 161, 206, 208, 267}},
        {kTooManyOpenFiles, {4, 36, 68, 113}},
        {kAccessDenied, {5, 12, 19, 29, 54, 58, 64, 65, 71, 80, 82, 86, 170, 183, 999}},
        {kInvalidFile, {11, 26, 60, 66, 114, 182, 191, 193}},
        {kRemoveCurrentFolder, {16, 145}},
        {kFolderFull, {62}},
        {kBadSeek, {24, 25, 27, 30, 131, 132}},
        {kHardwareError, {20, 21, 22, 23, 57, 59, 88, 117, 995, 996, 997}},
        {kSharingViolation, {32}},
        {kLockViolation, {33, 108, 167}},
        {kDiskFull, {39, 112}},
        {kEndOfFile, {38}},
    };
    for (const auto& [cause, errors] : kCauses) {
        if (std::ranges::count(errors, osError) > 0) return cause;
    }
    return kGeneric;
}

XFileException::Cause XFileException::ErrnoToException(int error) {
    switch (error) {
    case EPERM:
    case EACCES:
        return kAccessDenied;
    case ENOENT:
    case ENFILE:
        return kFileNotFound;
    case EIO:
    case EINVAL:
        return kHardwareError;
    case EBADF:
        return kInvalidFile;
    case EMFILE:
        return kTooManyOpenFiles;
    case ENOSPC:
        return kDiskFull;
    case EDEADLK:
        return kSharingViolation;
    default:
        return kGeneric;
    }
}

void XFileException::ThrowOsError(int32_t osError, const char* fileName) {
    if (osError != 0) XThrowFileException(OsErrorToException(osError), osError, fileName);
}

void XFileException::ThrowErrno(int error, const char* fileName) {
    if (error != 0) XThrowFileException(ErrnoToException(error), ErrorFromErrno(error), fileName);
}

uint32_t XArchiveException::GetHelpContext() const { return kArchiveCauseTextId + m_cause; }

XString XArchiveException::GetMessage() const {
    return MessageAboutFile(GetHelpContext(), m_fileName);
}

void XThrowMemoryException() {
    static XMemoryException exception(false);
    throw &exception;
}

void XThrowNotSupportedException() {
    static XNotSupportedException exception(false);
    throw &exception;
}

void XThrowFileException(XFileException::Cause cause, int32_t osError, const char* fileName) {
    throw new XFileException(cause, osError, fileName);
}

void XThrowArchiveException(XArchiveException::Cause cause, const char* fileName) {
    throw new XArchiveException(cause, fileName);
}

}  // namespace kest
