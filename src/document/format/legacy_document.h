#pragma once

#include "document/format/legacy_archive.h"

namespace kest {

class CKestGroup;

/// Reads a file as a document of the older format, which is how every document begins.
/// Call ReadRegion and then ReadObjects, and only for one that is convertible.
class CLegacyDocument {
public:
    enum class Kind { Sectioned, Convertible, Brookfell };

    /// `file` must outlive the reader. Throws ArchiveError for a file that is no document.
    explicit CLegacyDocument(ByteSpan file);

    Kind GetKind() const;
    const QString& GetRegionName() const { return m_regionName; }

    /// Reads the description of the region and returns its bounds. Throws ArchiveError.
    CGeoRect ReadRegion();

    /// Adds the objects to `group`, each bookmark as a shortcut-only note. False when the lists
    /// are damaged; the objects before the damage stay.
    bool ReadObjects(CKestGroup& group);

private:
    CLegacyArchive m_archive;
    QString m_regionName;
    QString m_versionCode;
};

/// Adds the waypoints and the GPS routes of a ".ksg" file to the active document's root group,
/// asking about route names that do not suit. Throws ArchiveError; what was read stays.
void ReadGpsFile(ByteSpan file, CKestGroup& root);

}  // namespace kest
