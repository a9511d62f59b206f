/*
 * Saves the document to the temporary path on each request and lends Palmbridge the file, opened
 * for reading.
 */
#include "shell/printing/kest_export_callback.h"

#include <utility>

#include "document/kest_doc.h"
#include "platform/services/prompts.h"

namespace kest {

CKestExportCallback::CKestExportCallback(CKestDoc& doc, Path path)
    : m_doc(doc), m_path(std::move(path)), m_file(m_path) {}

bool CKestExportCallback::GetMapData(QSize screenSize, QFile** file) {
    const auto fail = [](const char* text) {
        ShowWarning(text);
        return false;
    };
    // An earlier request may have left the file open, and the save is about to write to the same
    // path.
    m_file.close();
    m_doc.m_nViewerMapWidth = screenSize.width();
    m_doc.m_nViewerMapHeight = screenSize.height();
    try {
        if (!m_doc.SaveWithMapData(m_path)) return fail(kDiskError);
    } catch (const std::bad_alloc&) {
        return fail("A memory error prevented KEST! from accessing the .kso file for export.");
    }
    if (!m_file.open(QIODevice::ReadOnly)) {
        return fail(
            "An unknown disk error prevented KEST! from creating the .kso file for export.");
    }
    *file = &m_file;
    // The callback keeps ownership; the pointer is good only while it lives.
    return true;
}

}  // namespace kest
