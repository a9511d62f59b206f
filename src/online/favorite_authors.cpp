/*
 * Loads and saves the names of the followed authors as Author elements of an XML file.
 */
#include "online/favorite_authors.h"

#include <optional>

#include "platform/services/qt_text.h"

namespace kest {

bool CFavoriteAuthors::Load() {
    std::optional<CXmlDoc> xml = m_file.Load();
    if (!xml) return false;
    // Cleared only after a successful load, so a failure keeps the names.
    Names.clear();
    while (xml->FindChildElement("Author")) Names << FromUtf8(xml->GetChildText());
    return true;
}

bool CFavoriteAuthors::Save() const {
    CXmlDoc xml = m_file.Begin();
    for (const QString& name : Names) WriteChild(xml, "Author", name);
    return m_file.Save(xml);
}

}  // namespace kest
