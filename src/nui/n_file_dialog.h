#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "platform/base/types.h"

namespace kest {

struct FileChoice;

/// Asks for files of one type. `extension` is without its point; empty offers all files.
class NFileDialog {
public:
    /// These return true for OK. Only an open dialog can take several files.
    bool OpenFile(const Path& folder, const QString& fileName, bool multiple,
                  const QString& extension);
    bool SaveFile(const Path& folder, const QString& fileName, const QString& extension);

    /// The first file chosen.
    const Path& GetPath() const { return m_path; }
    /// All files of the last choice, if that allowed several.
    const std::vector<Path>& GetPaths() const { return m_paths; }

private:
    bool Remember(const std::optional<FileChoice>& choice, bool multiple);

    Path m_path;
    std::vector<Path> m_paths;
};

}  // namespace kest
