#pragma once

#include <QString>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "document/format/archive_error.h"
#include "document/styles/kest_style.h"
#include "geo/geo_rect.h"
#include "geo/pixel.h"
#include "platform/base/byte_reader.h"

namespace kest {

/// Reads the object archives in which older documents and GPS files are stored
/// (docs/formats/older_documents.md). A read that passes the end throws ArchiveError.
class CLegacyArchive {
public:
    /// Longitude counted westward and latitude, in NAD27 degrees.
    struct Degrees {
        double west = 0;
        double north = 0;

        CGeoPoint ToNad83() const;
    };

    /// A line's width, which the archive raises by 4 to make the line dotted.
    struct Pen {
        uint8_t width = 0;
        bool dotted = false;
    };

    /// `file` must outlive the archive.
    explicit CLegacyArchive(ByteSpan file) : m_reader(file) {}

    template <Number T>
    T Read() {
        return Checked(m_reader.Read<T>());
    }
    void Skip(size_t count) { Checked(m_reader.Skip(count)); }
    /// The count of an array whose elements take `elementSize` bytes.
    size_t ReadCount(size_t elementSize) { return Checked(m_reader.ReadArchiveCount(elementSize)); }
    QString ReadString();
    /// Seconds since 1970 UTC.
    int64_t ReadTime();
    Degrees ReadDegrees();
    CGeoPoint ReadPosition() { return ReadDegrees().ToNad83(); }
    CGeoRect ReadRect();
    LevelMask ReadLevels();
    PixelRect ReadPixelExtent();
    Pen ReadPen();
    void SkipMapLevel();

    /// Calls `readRecord` for each object of a list, all of which must be of `className`.
    void ReadObjectList(std::string_view className, const std::function<void()>& readRecord);

private:
    template <typename T>
    T Checked(T value) const {
        if (!m_reader.Ok()) throw ArchiveError();
        return value;
    }
    std::string ReadClassTag();

    ByteReader m_reader;
    /// Classes and objects share one numbering that starts at 1. An object's entry is empty.
    std::vector<std::string> m_numbered{std::string()};
};

}  // namespace kest
