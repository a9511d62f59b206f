#pragma once

#include <functional>
#include <utility>

#include "platform/services/document.h"

namespace kest {

/// The program's two kinds of document, each of which has a window of its own.
class CKestDocManager {
public:
    static DocumentType MapDocumentType();
    static DocumentType CollectionDocumentType();

    /// Shows the window of the map collection, making it if need be, and returns its document.
    using ShowCollection = std::function<Document&()>;

    CKestDocManager(Document& map, ShowCollection showCollection)
        : m_map(map), m_showCollection(std::move(showCollection)) {}

    /// Always starts a map document, without asking for the kind.
    bool OnFileNew() { return m_map.OpenDocumentFile({}); }

    /// Opens "mymaps.kvc" of the My Maps folder, or an empty collection when there is none.
    bool OpenMyMapsCollection();

private:
    Document& m_map;
    ShowCollection m_showCollection;
};

}  // namespace kest
