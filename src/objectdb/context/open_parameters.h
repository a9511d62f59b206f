#pragma once

#include "objectdb/base/wide_string.h"

namespace kest::orbisdb {

/// Replace the volume by an empty one.
constexpr int32_t kOpenCreateAnew = 0x80;
/// Keep at most four idle cursors open.
constexpr int32_t kOpenFewCursors = 0x100;

/// What RUZOpen needs to know. Local paths are in the form of HostNameToUtf16.
class hlvCOdbInit {
public:
    /// `file` inside m_strFolder, joined in the manner of the store. A name that starts with
    /// "REMOTE:" stays as it is.
    hlvstring_t PathOf(const hlvstring_t& file) const;

    /// May be empty when the two names below are whole paths.
    hlvstring_t m_strFolder;
    hlvstring_t m_strVolume;
    /// "REMOTE:" in front names a file on the handheld.
    hlvstring_t m_strLayout;
    /// At most 40 characters.
    hlvstring_t m_strPassword;
    hlvstring_t m_strConnectArg;
    hlvstring_t m_strLinkName;
    /// Whether the volume is on the handheld at the end of that link.
    bool m_bRemote = false;
    /// 0 leaves it to the storage.
    int32_t m_lBufferPoolKB = 0;
    int32_t m_lFlags = 0;
    int32_t m_lCursorCacheLimit = -1;
};

}  // namespace kest::orbisdb
