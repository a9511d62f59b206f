#pragma once

#include <QFile>

#include "handheld/palmbridge/palmbridge.h"
#include "platform/base/types.h"

namespace kest {

class CKestDoc;

/// Hands the document, with the map of its print/export area, to Palmbridge by way of a temporary
/// file, which goes when the callback does.
class CKestExportCallback final : public palmbridge::CPKExportCallback {
public:
    static constexpr char kDiskError[] =
        "A disk error prevented KEST! from creating the .kso file for export.";

    CKestExportCallback(CKestDoc& doc, Path path);
    ~CKestExportCallback() override { m_file.remove(); }

    bool GetMapData(QSize screenSize, QFile** file) override;

private:
    CKestDoc& m_doc;
    const Path m_path;
    QFile m_file;
};

}  // namespace kest
