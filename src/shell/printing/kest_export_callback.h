#pragma once

#include <QFile>
#include <QSize>

#include "platform/base/types.h"

namespace kest {

class CKestDoc;

/// Hands the document, with the map of its print/export area, to Palmbridge by way of a temporary
/// file, which goes when the callback does.
class CKestExportCallback final {
public:
    static constexpr char kDiskError[] =
        "A disk error prevented KEST! from creating the .kso file for export.";

    CKestExportCallback(CKestDoc& doc, Path path);
    ~CKestExportCallback() { m_file.remove(); }
    CKestExportCallback(const CKestExportCallback&) = delete;
    CKestExportCallback& operator=(const CKestExportCallback&) = delete;

    /// What Palmbridge asks for each time the user chooses a device.
    bool GetMapData(QSize screenSize, QFile** file);

private:
    CKestDoc& m_doc;
    const Path m_path;
    QFile m_file;
};

}  // namespace kest
