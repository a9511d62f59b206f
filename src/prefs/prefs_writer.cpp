/*
 * Turns a preferences record into the Windows-1252 text of a preferences file. The shared layout
 * calls a PrefsWriter whose methods match the reader's in name and arguments, so one description
 * serves both directions. Each call appends to the element entered last, which makes the order of
 * calls the order in the file.
 */
#include "core/xml/xml_doc.h"

#include <map>
#include <span>
#include <string>
#include <string_view>
#include "core/xml/xml_text.h"
#include "platform/base/number_text.h"
#include "platform/base/text_encoding.h"
#include "platform/services/qt_text.h"
#include "prefs/kest_prefs.h"
#include "prefs/prefs_file.h"
#include "prefs/prefs_layout.h"

namespace kest {
namespace {

// Enough for the last position: a millionth of a degree of latitude is about 0.1 metre.
constexpr int kDecimals = 6;

std::string ToText(std::integral auto value) { return std::to_string(value); }
std::string ToText(std::floating_point auto value) { return FormatFixed(value, kDecimals); }
// Without this overload a comma would be written as its code, 44. A uint8_t still takes the
// integral one and is stored as a number.
std::string ToText(char value) {
    return value ? Cp1252ToUtf8(std::string_view(&value, 1)) : std::string();
}
std::string ToText(const QString& value) { return value.toStdString(); }

class PrefsWriter {
public:
    explicit PrefsWriter(CXmlDoc& xml) : m_xml(xml) {}

    void Field(const char* tag, const auto& value) { m_xml.AddChildElement(tag, ToText(value)); }

    /// The file keeps a path's host bytes, so each byte goes in as the character that it stands
    /// for in Windows-1252, and comes out as that byte again.
    void Path(const char* tag, const QString& path) {
        // On a UTF-8 host, "é" is the bytes C3 A9 and goes in as the two characters "Ã©".
        m_xml.AddChildElement(tag, Cp1252ToUtf8(ToPath(path).native()));
    }

    void Paths(const char* tag, std::span<const QString> paths) {
        for (const QString& path : paths) {
            // Gaps are not recorded: if only the first and third paths are set, they are read back
            // as the first and second.
            if (!path.isEmpty()) Path(tag, path);
        }
    }

    void Password(const char* tag, const QString& password, bool keep) {
        // Without `keep` the element is still written, but from an empty string.
        Field(tag, keep ? CKestPrefs::ProtectPassword(password) : QString());
    }

    void HintAnswer(const char* tag, const QString& answer) { Password(tag, answer, true); }

    void Columns(const char* tag, std::span<const int> columns) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            Field(tag, columns[i]);
            // Applies to the child that Field has just added, so it has to follow it.
            m_xml.SetChildAttribute("ID", ToText(i));
        }
    }

    void Margins(const char* tag, const PageMargins& margins) {
        m_xml.AddChildElement(tag);
        for (const auto& [name, side] : prefs_layout::kMarginSides) {
            m_xml.SetChildAttribute(name, ToText(margins.*side));
        }
    }

    void Features(const char* tag, const std::map<QString, QStringList>& features) {
        for (const auto& feature : features) {
            Group(tag, [&] {
                // Here the group has been entered, so it is the current element and not a child.
                m_xml.SetAttribute("Name", ToText(feature.first));
                for (const QString& file : feature.second) Field("File", file);
            });
        }
    }

    void Group(const char* tag, auto writeChildren) {
        m_xml.AddChildElement(tag);
        m_xml.EnterElement();
        writeChildren();
        m_xml.LeaveElement();
    }

    void Groups(const char* tag, const char* indexName, std::size_t count, auto writeChildren) {
        for (std::size_t i = 0; i < count; ++i) {
            Group(tag, [&] { writeChildren(i); });
            // Leaving the group makes it the current child again, so the index lands on the group
            // and not on something inside it.
            m_xml.SetChildAttribute(indexName, ToText(i));
        }
    }

private:
    CXmlDoc& m_xml;
};

}  // namespace

std::string FormatPrefs(const PrefsRecord& prefs) {
    CXmlDoc xml;
    xml.AddElement("Prefs");
    xml.SetAttribute("Version", "400");
    PrefsWriter writer(xml);
    prefs_layout::Visit(writer, prefs);
    // The document holds UTF-8; the file is its Windows-1252 form.
    return Utf8XmlToCp1252(xml.GetDocumentText());
}

}  // namespace kest
