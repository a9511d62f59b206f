/*
 * Takes a sorted snapshot of the matching names in a folder and walks through it. FindFile fills
 * m_names and leaves m_visited at 0, FindNextFile advances it, and the accessors use the name just
 * before it. Files created or removed later do not change the walk.
 */
#include "core/x_file_find.h"

#include <dirent.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "core/x_file.h"
#include "platform/base/ascii.h"
#include "platform/base/last_error.h"

namespace kest {

constinit const XRuntimeClass XFileFind::kClass =
    XRuntimeClass::Of<XFileFind>("XFileFind", &XObject::kClass);

bool XFileFind::FindFile(const char* pattern) {
    Close();
    const XString path = pattern ? pattern : "*.*";
    const int nameStart = path.ReverseFind('/') + 1;
    const XString folderName = XFullPath(path.Left(nameStart) + ".");
    if (folderName.IsEmpty()) return FailWith(kErrorInvalidName);

    const std::unique_ptr<DIR, int (*)(DIR*)> folder(opendir(folderName), closedir);
    if (!folder) return errno == ENOENT ? FailWith(kErrorPathNotFound) : FailWithErrno();
    while (const dirent* entry = readdir(folder.get())) {
        if (MatchesWildcard(entry->d_name, path.View().substr(nameStart)))
            m_names.push_back(entry->d_name);
    }
    if (m_names.empty()) return FailWith(kErrorFileNotFound);

    // The first pass orders the names that differ only in case.
    std::ranges::sort(m_names);
    std::stable_sort(m_names.begin(), m_names.end(), LessNoCase());
    m_root = folderName;
    // A normalised path that ended in "/." keeps its slash. The root folder becomes empty here, so
    // GetFilePath still builds "/etc" with one slash.
    m_root.TrimRight('/');
    return true;
}

bool XFileFind::FindNextFile() {
    // With two names the calls return true, then false with the second name current. Further calls
    // stay on it.
    if (m_visited < m_names.size()) ++m_visited;
    return m_visited < m_names.size() || FailWith(kErrorNoMoreFiles);
}

bool XFileFind::FindFirst(const char* pattern) { return FindFile(pattern) && FindNextFile(); }

void XFileFind::Close() {
    m_root.Empty();
    m_names.clear();
    m_visited = 0;
}

XString XFileFind::GetFileName() const {
    return m_visited > 0 ? XString(m_names[m_visited - 1]) : XString();
}

XString XFileFind::GetFilePath() const {
    return m_visited > 0 ? m_root + '/' + GetFileName() : XString();
}

bool XFileFind::MatchesMask(uint32_t attributes) const {
    XFileStatus status;
    return XFile::GetStatus(GetFilePath(), status) && (status.attribute & attributes) != 0;
}

bool XFileFind::IsDirectory() const { return MatchesMask(XFileStatus::kFolder); }

bool XFileFind::IsDots() const {
    const XString name = GetFileName();
    return name == "." || name == "..";
}

}  // namespace kest
