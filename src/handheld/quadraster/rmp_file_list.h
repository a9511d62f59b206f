#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"
#include "platform/base/unique_fd.h"

namespace kest::quadraster {

enum class IfExists { Replace, Fail };

/// Opens a new, empty file for writing. It never writes through a link of that name.
UniqueFd CreateWorkFile(const Path& path, IfExists ifExists);

/// The intermediate files that go into a container, in order. The list owns them: they are deleted
/// with it.
class RmpFileList {
public:
    struct Entry {
        Path path;
        std::string name;  ///< In the container; Windows-1252.
    };

    RmpFileList() = default;
    RmpFileList(const RmpFileList&) = delete;
    RmpFileList& operator=(const RmpFileList&) = delete;
    ~RmpFileList();

    /// Without `name`, the entry is called as the file is.
    void Add(const Path& path, std::string name = {});
    /// Creates the file and lists it, even if it could not be filled.
    [[nodiscard]] bool AddNew(const Path& path, ByteSpan content, IfExists ifExists);

    const std::vector<Entry>& Entries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
};

/// A host file name in the handheld's code page.
std::string ToDeviceText(const Path& name);

}  // namespace kest::quadraster
