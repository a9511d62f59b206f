#pragma once

#include <functional>
#include <stdexcept>
#include <vector>

#include "handheld/palmbridge/texts.h"

namespace kest::palmbridge {

/// A failure with a text for the user. None leaves the library.
class CMiscException : public std::runtime_error {
public:
    explicit CMiscException(const QString& text) : runtime_error(text.toStdString()) {}
    explicit CMiscException(Text id, const std::vector<Insert>& inserts = {})
        : CMiscException(FormatText(id, inserts)) {}
};

/// The desktop software lacks a function.
struct CPalmDynLinkException : CMiscException {
    explicit CPalmDynLinkException(const QString& function)
        : CMiscException(Text::MissingPalmFunction, {function}) {}
};

struct CPocketPCDynLinkException : CMiscException {
    explicit CPocketPCDynLinkException(const QString& function)
        : CMiscException(Text::MissingPocketPCFunction, {function}) {}
};

/// The connection to the Pocket PC failed.
struct CRapiException : CMiscException {
    explicit CRapiException(int32_t code) : CMiscException(Text::RapiError, {code}) {}
};

/// A file of this computer or of the device could not be used. `code` is a last-error number.
struct FileException : CMiscException {
    FileException(uint32_t code, const QString& path);
    const uint32_t code;
};

/// The words for a last-error number.
QString SystemErrorText(uint32_t code);

/// Returns what `work` returns. If it throws, shows the text and returns false.
bool ReportErrors(const std::function<bool()>& work);

}  // namespace kest::palmbridge
