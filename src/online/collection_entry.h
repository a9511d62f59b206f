#pragma once

#include <QColor>
#include <QString>
#include <memory>

#include "geo/geo_rect.h"
#include "platform/base/calendar.h"

namespace kest {

class CXmlDoc;

/// A file of the user's collection, or one that a search has found on the service.
class CCollectionEntry {
public:
    static constexpr QColor kCurrentColor{0, 255, 0};
    static constexpr QColor kUpdateColor{255, 0, 0};

    virtual ~CCollectionEntry() = default;

    virtual QString GetDescription() const = 0;
    /// Of its marker on the map.
    QColor GetColor() const;
    QString GetSizeText() const;

    CGeoPoint PrimaryPoint;
    /// PrimaryPoint, moved into the search area by the map pane.
    CGeoPoint MarkerPoint;
    CGeoRect Coverage;
    QString Filename;
    QString LocalPath;       ///< Begins with kMyMapsToken, and has backslashes.
    FileTime UpdatedDate{};  ///< Universal time.
    QString UpdatedDay;      ///< The date as the service wrote it.
    bool InCollection = false;
    bool OnServer = false;
    bool UpdateAvailable = false;
    bool FlaggedForDownload = false;
    int FileSize = 0;
};

/// A quad or a street file. The two differ only in the name of their element.
class CCollectionMapEntry final : public CCollectionEntry {
public:
    /// From the current child of `xml`. Null when its date cannot be read.
    static std::unique_ptr<CCollectionMapEntry> Read(CXmlDoc& xml);
    /// As the children of the current element.
    void Write(CXmlDoc& xml) const;

    QString GetDescription() const override;

    int FileType = 15;
    QString QuadName;
    int VersionYear = 0;
};

using CCollectionQuadEntry = CCollectionMapEntry;
using CCollectionStreetEntry = CCollectionMapEntry;

/// A map document shared by another user. The service does not describe these yet.
class CCollectionOverlayEntry final : public CCollectionEntry {
public:
    QString GetDescription() const override { return Filename; }

    QString Title;
    QString Author;
    double Rating = 0;
};

}  // namespace kest
