#pragma once

// The collection's small XML files, and the fields of these and of the service's answers.
//
// The files are Windows-1252 without a declaration, as they always were, and are read as exactly
// that. In memory their documents hold UTF-8, as the service's replies do (see WebTextToUtf8), so
// that one reader serves both.

#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "core/xml/xml_doc.h"
#include "platform/base/types.h"

namespace kest {

/// Moves to the first child with `tag`, wherever the search stood.
bool FindFirstChild(CXmlDoc& xml, std::string_view tag);

/// Each reads the first child with `tag`, and leaves `value` as it is when there is none.
void ReadChild(CXmlDoc& xml, std::string_view tag, QString& value);
void ReadChild(CXmlDoc& xml, std::string_view tag, int& value);
void ReadChild(CXmlDoc& xml, std::string_view tag, double& value);
/// The text of a child of the root, or nothing.
QString ReadRootChild(CXmlDoc& xml, std::string_view tag);

void WriteChild(CXmlDoc& xml, std::string_view tag, const QString& value);
void WriteChild(CXmlDoc& xml, std::string_view tag, int value);

/// Parses `fileText`, the content of `path`, and moves to its root, which must be `root` if that
/// is given. A file that fails gets ".bad" added to its name, so that the next save does not
/// destroy what a person might still rescue.
std::optional<CXmlDoc> ParseOrSetAside(const Path& path, std::string_view fileText,
                                       std::string_view root = {});
/// What to write to the file. A character that Windows-1252 lacks goes as a character reference,
/// which the reader decodes, so every text comes back as it was.
std::string FileTextOf(const CXmlDoc& xml);

/// A file in the folder of the user's account, or in the My Maps folder while there is no account.
class CUserXmlFile {
public:
    /// `what` names the contents for the user, as in "Your search options".
    CUserXmlFile(std::string name, std::string root, QString what);

    /// Follows a change of account, taking the file along unless the new folder has its own.
    void SetUserFolder();
    /// The cursor stands on the root.
    std::optional<CXmlDoc> Load() const;
    /// A document with nothing but the root, to be filled and saved.
    CXmlDoc Begin() const;
    /// A failure leaves the old file whole and is reported to the user with its cause.
    bool Save(const CXmlDoc& xml) const;

private:
    std::string m_name;
    std::string m_root;
    QString m_what;
    Path m_path;
};

}  // namespace kest
