#pragma once

#include <QStringList>

#include "online/xml_file.h"

namespace kest {

/// The authors whom the user follows. "favauthors.ksp" is read at construction and written at
/// destruction.
class CFavoriteAuthors {
public:
    CFavoriteAuthors() { Load(); }
    ~CFavoriteAuthors() { Save(); }
    CFavoriteAuthors(const CFavoriteAuthors&) = delete;
    CFavoriteAuthors& operator=(const CFavoriteAuthors&) = delete;

    void SetUserFolder() { m_file.SetUserFolder(); }
    bool Load();
    bool Save() const;

    QStringList Names;

private:
    CUserXmlFile m_file{"favauthors.ksp", "FavoriteAuthors"};
};

}  // namespace kest
