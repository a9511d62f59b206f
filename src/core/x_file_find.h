#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/x_object.h"
#include "core/x_string.h"

namespace kest {

/// Walks the entries of a folder that match a pattern, in alphabetical order ignoring case:
///
///     for (bool more = find.FindFile("maps/*.ksq"); more;) {
///         more = find.FindNextFile();
///         Use(find.GetFilePath());
///     }
class XFileFind : public XObject {
public:
    static const XRuntimeClass kClass;
    const XRuntimeClass* GetRuntimeClass() const override { return &kClass; }

    /// Starts a search; there is no current entry yet. The pattern is a host path whose last part
    /// is matched as by MatchesWildcard, "." and ".." included; null stands for "*.*".
    /// False, with the last error set, when nothing matches.
    virtual bool FindFile(const char* pattern = nullptr);
    /// Makes the next entry current. False when no further one follows it.
    virtual bool FindNextFile();
    /// FindFile and then FindNextFile, whose result it returns.
    virtual bool FindFirst(const char* pattern = nullptr);
    void Close();

    /// Empty without a current entry.
    virtual XString GetFileName() const;
    XString GetFilePath() const;
    /// The absolute name of the folder searched, without a closing slash.
    XString GetRoot() const { return m_root; }

    /// Whether the current entry has one of these XFileStatus attribute bits.
    virtual bool MatchesMask(uint32_t attributes) const;
    bool IsDirectory() const;
    virtual bool IsDots() const;

private:
    XString m_root;
    std::vector<std::string> m_names;
    size_t m_visited = 0;  ///< The current entry is the one before this index.
};

}  // namespace kest
