/*
 * Reads and writes small XML files and replies, and keeps a user's own files in the user folder.
 * Documents are UTF-8 in memory, while the files are Windows-1252, so ParseOrSetAside and
 * FileTextOf convert in opposite directions. CUserXmlFile joins these to a path that can follow a
 * change of user folder.
 */
#include "online/xml_file.h"

#include <system_error>
#include <utility>

#include "core/xml/xml_text.h"
#include "online/account.h"
#include "platform/base/file_io.h"
#include "platform/base/last_error.h"
#include "platform/base/number_text.h"
#include "platform/base/paths.h"
#include "platform/base/safe_file.h"
#include "platform/base/text_encoding.h"
#include "platform/services/document.h"
#include "platform/services/qt_text.h"

namespace kest {

bool FindFirstChild(CXmlDoc& xml, std::string_view tag) {
    // Starts over each time, so children can be read in any order.
    xml.RewindChildren();
    return xml.FindChildElement(tag);
}

void ReadChild(CXmlDoc& xml, std::string_view tag, QString& value) {
    // A missing child leaves the value alone, so the caller's default survives; the overloads for
    // numbers do the same.
    if (FindFirstChild(xml, tag)) value = FromUtf8(xml.GetChildText());
}

void ReadChild(CXmlDoc& xml, std::string_view tag, int& value) {
    if (FindFirstChild(xml, tag)) value = LeadingInt(xml.GetChildText());
}

void ReadChild(CXmlDoc& xml, std::string_view tag, double& value) {
    if (FindFirstChild(xml, tag)) value = LeadingDouble(xml.GetChildText());
}

QString ReadRootChild(CXmlDoc& xml, std::string_view tag) {
    QString text;
    xml.ResetCursors();
    ReadChild(xml, tag, text);
    return text;
}

void WriteChild(CXmlDoc& xml, std::string_view tag, const QString& value) {
    xml.AddChildElement(tag, value.toStdString());
}

void WriteChild(CXmlDoc& xml, std::string_view tag, int value) {
    xml.AddChildElement(tag, std::to_string(value));
}

std::optional<CXmlDoc> ParseOrSetAside(const Path& path, std::string_view fileText,
                                       std::string_view root) {
    CXmlDoc xml;
    if (xml.Parse(Cp1252ToUtf8(fileText)) && xml.FindElement(root)) return xml;
    std::error_code ignored;
    // Moves the unreadable file out of the way, so a later save does not overwrite what it held.
    std::filesystem::rename(path, path.native() + ".bad", ignored);
    return std::nullopt;
}

std::string FileTextOf(const CXmlDoc& xml) { return Utf8XmlToCp1252(xml.GetDocumentText()); }

CUserXmlFile::CUserXmlFile(std::string name, std::string root, QString what)
    : m_name(std::move(name)), m_root(std::move(root)), m_what(std::move(what)) {
    SetUserFolder();
}

void CUserXmlFile::SetUserFolder() {
    // At construction the previous path is empty. If the folder has not changed, both paths are
    // equal and nothing moves; a file already in the new folder wins over the old one.
    const Path previous = std::exchange(m_path, ResolvePath(GetUserFolder(), m_name));
    CreateFolders(m_path.parent_path());
    std::error_code ignored;
    if (FileExists(previous) && !FileExists(m_path))
        std::filesystem::rename(previous, m_path, ignored);
}

std::optional<CXmlDoc> CUserXmlFile::Load() const {
    const std::optional<std::string> text = ReadTextFile(m_path);
    // A missing file and a damaged one both give nothing, but only the damaged one is renamed.
    return text ? ParseOrSetAside(m_path, *text, m_root) : std::nullopt;
}

CXmlDoc CUserXmlFile::Begin() const {
    CXmlDoc xml;
    xml.AddElement(m_root);
    xml.SetAttribute("Version", "1");
    return xml;
}

bool CUserXmlFile::Save(const CXmlDoc& xml) const {
    if (SafeReplace(m_path, FileTextOf(xml))) return true;
    // The error code has to be fetched before another system call can change it.
    ReportSaveFailure(m_what, m_path, GetLastError());
    return false;
}

}  // namespace kest
