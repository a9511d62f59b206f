#pragma once

#include <cstdint>

#include "core/x_object.h"
#include "core/x_string.h"

namespace kest {

/// The base of the core library's failures. They are thrown as pointers, so a handler for
/// std::exception misses them, and none may pass through an event loop:
///
///     } catch (XException* failure) {
///         Report(failure->GetMessage());
///         failure->Delete();
///     }
class XException : public XObject {
public:
    static const XRuntimeClass kClass;

    explicit XException(bool autoDelete = true) : m_autoDelete(autoDelete) {}
    const XRuntimeClass* GetRuntimeClass() const override { return &kClass; }

    /// Ends the handling: frees the exception unless it is one of the static ones.
    void Delete();

    /// What went wrong, in words for the user; empty when the class has none.
    virtual XString GetMessage() const { return {}; }
    /// GetMessage cut to fit `buffer`. False when there is no message.
    bool GetErrorMessage(char* buffer, int size, uint32_t* helpContext = nullptr) const;
    /// The library has no user interface, so this shows nothing and returns 0.
    virtual int ReportError(uint32_t /*boxType*/ = 0, uint32_t /*fallbackId*/ = 0) { return 0; }

protected:
    virtual uint32_t GetHelpContext() const { return 0; }

private:
    bool m_autoDelete;
};

/// An exception with a fixed text from the string table.
class XSimpleException : public XException {
public:
    XSimpleException(bool autoDelete, uint32_t textId) : XException(autoDelete), m_textId(textId) {}
    XString GetMessage() const override;

private:
    uint32_t m_textId;
};

class XMemoryException : public XSimpleException {
public:
    static const XRuntimeClass kClass;

    explicit XMemoryException(bool autoDelete = true);
    const XRuntimeClass* GetRuntimeClass() const override { return &kClass; }
};

class XNotSupportedException : public XSimpleException {
public:
    static const XRuntimeClass kClass;

    explicit XNotSupportedException(bool autoDelete = true);
    const XRuntimeClass* GetRuntimeClass() const override { return &kClass; }
};

class XFileException : public XException {
public:
    static const XRuntimeClass kClass;
    static constexpr int32_t kNoOsError = -1;

    enum Cause : int32_t {
        kNone,
        kGeneric,
        kFileNotFound,
        kBadPath,
        kTooManyOpenFiles,
        kAccessDenied,
        kInvalidFile,
        kRemoveCurrentFolder,
        kFolderFull,
        kBadSeek,
        kHardwareError,
        kSharingViolation,
        kLockViolation,
        kDiskFull,
        kEndOfFile,
    };

    explicit XFileException(Cause cause = kNone, int32_t osError = kNoOsError,
                            const char* fileName = nullptr)
        : m_cause(cause), m_osError(osError), m_fileName(fileName) {}
    const XRuntimeClass* GetRuntimeClass() const override { return &kClass; }
    XString GetMessage() const override;

    /// The cause for an error number of the kind that the last error holds.
    static Cause OsErrorToException(int32_t osError);
    /// The cause for a value of errno.
    static Cause ErrnoToException(int error);
    /// These throw nothing for an error of 0.
    static void ThrowOsError(int32_t osError, const char* fileName = nullptr);
    static void ThrowErrno(int error, const char* fileName = nullptr);

    Cause m_cause;
    int32_t m_osError;
    XString m_fileName;

protected:
    uint32_t GetHelpContext() const override;
};

class XArchiveException : public XException {
public:
    static const XRuntimeClass kClass;

    enum Cause : int32_t {
        kNone,
        kGeneric,
        kReadOnly,
        kEndOfFile,
        kWriteOnly,
        kBadIndex,
        kBadClass,
        kBadSchema,
    };

    explicit XArchiveException(Cause cause = kNone, const char* fileName = nullptr)
        : m_cause(cause), m_fileName(fileName) {}
    const XRuntimeClass* GetRuntimeClass() const override { return &kClass; }
    XString GetMessage() const override;

    Cause m_cause;
    XString m_fileName;

protected:
    uint32_t GetHelpContext() const override;
};

[[noreturn]] void XThrowMemoryException();
[[noreturn]] void XThrowNotSupportedException();
[[noreturn]] void XThrowFileException(XFileException::Cause cause,
                                      int32_t osError = XFileException::kNoOsError,
                                      const char* fileName = nullptr);
[[noreturn]] void XThrowArchiveException(XArchiveException::Cause cause,
                                         const char* fileName = nullptr);

}  // namespace kest
