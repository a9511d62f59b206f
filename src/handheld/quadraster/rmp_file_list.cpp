/*
 * Creates intermediate files of a conversion and deletes the listed ones with the list. AddNew()
 * lists a file only once it has created it, so the destructor leaves alone a file that was in the
 * way.
 */
#include "handheld/quadraster/rmp_file_list.h"

#include <utility>

#include <fcntl.h>
#include <unistd.h>

#include "platform/base/file_io.h"
#include "platform/base/text_encoding.h"

namespace kest::quadraster {

UniqueFd CreateWorkFile(const Path& path, IfExists ifExists) {
    if (ifExists == IfExists::Replace) ::unlink(path.c_str());
    // O_EXCL refuses an existing name, links included, so an unlink() that failed to remove it
    // shows up here as a failed open.
    return UniqueFd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
}

RmpFileList::~RmpFileList() {
    for (const Entry& entry : m_entries) ::unlink(entry.path.c_str());
}

void RmpFileList::Add(const Path& path, std::string name) {
    m_entries.push_back({path, name.empty() ? ToDeviceText(path.filename()) : std::move(name)});
}

bool RmpFileList::AddNew(const Path& path, ByteSpan content, IfExists ifExists) {
    const UniqueFd file = CreateWorkFile(path, ifExists);
    if (!file) return false;
    Add(path);
    return WriteAll(file.Get(), content);
}

std::string ToDeviceText(const Path& name) {
    // A name that is not valid UTF-8 is passed on unchanged.
    return IsValidUtf8(name.native()) ? Utf8ToCp1252(name.native()) : name.native();
}

}  // namespace kest::quadraster
