#pragma once

#include <QStringList>

#include "online/xml_file.h"

namespace kest {

/// The authors whom the user follows. "favauthors.ksp" is read at construction; the owner writes
/// it with Save, which reports a failure to the user.
class CFavoriteAuthors {
public:
    CFavoriteAuthors() { Load(); }
    CFavoriteAuthors(const CFavoriteAuthors&) = delete;
    CFavoriteAuthors& operator=(const CFavoriteAuthors&) = delete;

    void SetUserFolder() { m_file.SetUserFolder(); }
    bool Load();
    bool Save() const;

    QStringList Names;

private:
    CUserXmlFile m_file{"favauthors.ksp", "FavoriteAuthors", "Your favorite authors"};
};

}  // namespace kest
