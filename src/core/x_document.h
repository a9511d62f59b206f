#pragma once

#include <memory>

#include "core/x_file.h"

namespace kest {

/// The least that a document is: a title, the name of its file and a modified flag.
class XDocument : public XObject {
public:
    const XString& GetTitle() const { return m_title; }
    virtual void SetTitle(const char* title) { m_title = title; }

    const XString& GetPathName() const { return m_pathName; }
    /// Stores the absolute form of the name and takes the title from it.
    virtual void SetPathName(const char* name);

    virtual bool IsModified() const { return m_modified; }
    virtual void SetModifiedFlag(bool modified = true) { m_modified = modified; }

    /// The opened file; null when it cannot be opened.
    virtual std::unique_ptr<XFile> GetFile(const char* name, uint32_t flags);
    /// Closes the file, ignoring errors when `abort` is set.
    virtual void ReleaseFile(std::unique_ptr<XFile> file, bool abort);

private:
    XString m_title;
    XString m_pathName;
    bool m_modified = false;
};

}  // namespace kest
