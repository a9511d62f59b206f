#pragma once

// The two small files by which Palmbridge and the viewer's HotSync side talk. They lie with the
// packages in the folder "Kest" of a Palm user.

#include <QSize>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/types.h"

namespace kest::palmbridge {

/// "devcaps.dat": what the user's device can show.
struct CDeviceCaps {
    /// Empty when the file is missing or of another format. Fields past its end are 0.
    static std::optional<CDeviceCaps> Read(const Path& viewerFolder);

    uint16_t colorMask = 0;  ///< Of ColorType bits.
    QSize screen;
};

/// "modlist.dat": the maps that the next HotSync is to send.
class CModifiedMapList {
public:
    explicit CModifiedMapList(const Path& viewerFolder);

    /// Makes sure that the file lists `name`, in any letter case. Throws CMiscException.
    void Add(const QString& name) const;

private:
    std::vector<std::string> Load() const;

    Path m_path;
};

}  // namespace kest::palmbridge
