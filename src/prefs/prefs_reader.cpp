/*
 * Fills a preferences record from the text of a preferences file. The text is converted to UTF-8
 * and parsed, then the shared layout leads a PrefsReader through the record, and the reader looks
 * up each tag among the children of the current element. A field whose element is absent keeps the
 * value it had, so defaults survive. All lookups move one cursor in the document, so whatever
 * enters an element must leave it before the next search.
 */
#include "core/xml/xml_doc.h"

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include "platform/base/number_text.h"
#include "platform/base/text_encoding.h"
#include "platform/services/qt_text.h"
#include "prefs/kest_prefs.h"
#include "prefs/prefs_file.h"
#include "prefs/prefs_layout.h"

namespace kest {
namespace {

template <std::integral T>
void FromText(const std::string& text, T& value) {
    // Goes through 64 bits so that a uint32_t above 2147483647 fits. A narrower field keeps the
    // low bits: 65537 read into an int16_t gives 1.
    value = static_cast<T>(LeadingInt64(text));
}

template <std::floating_point T>
void FromText(const std::string& text, T& value) {
    value = static_cast<T>(LeadingDouble(text));
}

// As a non-template this wins over the integral overload, which would otherwise take char too and
// parse a delimiter such as "," as a number. Empty text stands for '\0', as the writer stores it.
void FromText(const std::string& text, char& value) {
    const std::string byte = Utf8ToCp1252(text);
    value = byte.empty() ? '\0' : byte.front();
}
void FromText(const std::string& text, QString& value) { value = FromUtf8(text); }

/// The host bytes of a path, undoing what the writer does. A character reference to a character
/// that Windows-1252 lacks stands for the host's UTF-8 of it.
std::string HostBytes(std::string_view text) {
    return Utf8ToCp1252(
        text, [](char32_t character) { return QString::fromUcs4(&character, 1).toStdString(); });
}

class PrefsReader {
public:
    explicit PrefsReader(CXmlDoc& xml) : m_xml(xml) {}

    void Field(const char* tag, auto& value) {
        if (FindFirst(tag)) FromText(m_xml.GetChildText(), value);
    }

    void Path(const char* tag, QString& path) { Paths(tag, {&path, 1}); }

    void Paths(const char* tag, std::span<QString> paths) {
        // Rewinds once only: each search then goes on behind the last hit, so the second element
        // fills the second path. Paths without an element stay as they were.
        m_xml.RewindChildren();
        for (QString& path : paths) {
            if (m_xml.FindChildElement(tag)) path = FromPath(HostBytes(m_xml.GetChildText()));
        }
    }

    // `keep` matters only when writing. It is here because the same layout calls this class and
    // the writer with the same arguments.
    void Password(const char* tag, QString& password, bool /*keep*/) {
        if (FindFirst(tag)) password = CKestPrefs::UnprotectPassword(ChildText());
    }

    /// Older files hold the answer in the clear.
    void HintAnswer(const char* tag, QString& answer) {
        if (!FindFirst(tag)) return;
        answer = ChildText();
        if (answer.startsWith(prefs_layout::kProtectedMark)) {
            answer = CKestPrefs::UnprotectPassword(answer);
        }
    }

    void Columns(const char* tag, std::span<int> columns) {
        // The ID attribute picks the column, not the position in the file; if an ID occurs twice,
        // the later element wins.
        ForEachIndexed(tag, "ID", columns.size(),
                       [&](std::size_t i) { FromText(m_xml.GetChildText(), columns[i]); });
    }

    void Margins(const char* tag, PageMargins& margins) {
        if (!FindFirst(tag)) return;
        for (const auto& [name, side] : prefs_layout::kMarginSides) {
            FromText(m_xml.GetChildAttribute(name), margins.*side);
        }
    }

    void Features(const char* tag, std::map<QString, QStringList>& features) {
        ForEach(tag, [&] {
            // Must be read before InsideChild, while the group itself is still the current child.
            const QString name = FromUtf8(m_xml.GetChildAttribute("Name"));
            QStringList files;
            InsideChild([&] { ForEach("File", [&] { files.append(ChildText()); }); });
            // Does not overwrite: if a name occurs twice, the first list of files stays.
            features.try_emplace(name, files);
        });
    }

    void Group(const char* tag, auto readChildren) {
        if (FindFirst(tag)) InsideChild(readChildren);
    }

    void Groups(const char* tag, const char* indexName, std::size_t count, auto readChildren) {
        ForEachIndexed(tag, indexName, count,
                       [&](std::size_t i) { InsideChild([&] { readChildren(i); }); });
    }

private:
    QString ChildText() const { return FromUtf8(m_xml.GetChildText()); }

    bool FindFirst(const char* tag) {
        // Each search starts at the first child again, so the elements may stand in another order
        // than the layout asks for them.
        m_xml.RewindChildren();
        return m_xml.FindChildElement(tag);
    }

    // `read` may descend into the child, but must come back to it, as the search for the next one
    // goes on from there.
    void ForEach(const char* tag, const std::function<void()>& read) {
        for (bool found = FindFirst(tag); found; found = m_xml.FindChildElement(tag)) read();
    }

    /// Visits the children whose attribute `indexName` is a number below `count`.
    void ForEachIndexed(const char* tag, const char* indexName, std::size_t count, auto read) {
        ForEach(tag, [&] {
            const int index = LeadingInt(m_xml.GetChildAttribute(indexName));
            // cmp_less compares by true value, so -1 counts as less than `count`; the separate
            // test keeps negative numbers from becoming an index.
            if (index >= 0 && std::cmp_less(index, count)) read(index);
        });
    }

    void InsideChild(const std::function<void()>& read) {
        m_xml.EnterElement();
        read();
        m_xml.LeaveElement();
    }

    // Not owned; the document must outlive the reader.
    CXmlDoc& m_xml;
};

/// Some receivers used to be listed as "... (NMEA for live tracking)".
void ModerniseReceiverName(QString& receiver) {
    // "X (NMEA for live tracking)" becomes "X (NMEA)": everything from the phrase on is cut,
    // including the bracket, which is then put back.
    const qsizetype phrase = receiver.indexOf(" for live tracking");
    if (phrase >= 0) receiver = receiver.left(phrase) + ')';
}

}  // namespace

bool ParsePrefs(std::string_view text, PrefsRecord& prefs) {
    // The document holds UTF-8, in which the file's own bytes and its character references
    // can no longer be confused.
    CXmlDoc xml;
    // Leaves `prefs` untouched when the text does not parse.
    if (!xml.Parse(Cp1252ToUtf8(text))) return false;
    PrefsReader reader(xml);
    prefs_layout::Visit(reader, prefs);
    ModerniseReceiverName(prefs.GPSSettings.Receiver);
    // Set after the visit, so it overrides whatever the file says.
    prefs.PowerOfTwoTexture3d = 1;
    return true;
}

}  // namespace kest
