/*
 * Parses RTF into runs of equally formatted text, then inserts those runs into a QTextDocument.
 * Parse takes tokens from the front of m_rest: braces push and pop a stack of groups, control
 * words change the innermost group, and characters go through Put to the body, the font table or
 * the colour table, as that group's destination says. Fill comes only after Parse has succeeded,
 * so that broken input leaves the document untouched. Font and colour numbers are looked up in
 * Fill, when both tables are complete.
 */
#include <QColor>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <map>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/services/qt_text.h"
#include "platform/ui/rich_text.h"

namespace kest {
namespace {

// The stack's base entry counts too, so input with 64 braces open at once is refused.
constexpr size_t kMaxNesting = 64;
constexpr int kDefaultHalfPoints = 24;
constexpr int kMaxHalfPoints = 2000;
// Keeps ReadParameter from overflowing: the largest step is 1,000,000 * 10 + 9, well within an
// int.
constexpr int kMaxParameter = 1'000'000;

/// Where the text of a group goes.
enum class Destination { Body, FontTable, ColorTable, Nowhere };

// One of these words silences the rest of its group, and the groups nested in it inherit that.
constexpr std::string_view kSkippedGroups[] = {
    "fldinst",  "footer",     "footnote", "header", "info",       "listtable",
    "listtext", "nonshppict", "object",   "pict",   "stylesheet",
};

// Tables are flattened: cells end in a tab and rows in a paragraph mark. U+2028 breaks a line
// without ending the paragraph.
constexpr std::pair<std::string_view, char16_t> kNamedCharacters[] = {
    {"par", u'\n'},        {"row", u'\n'},           {"line", u'\u2028'},
    {"tab", u'\t'},        {"cell", u'\t'},          {"bullet", u'\u2022'},
    {"endash", u'\u2013'}, {"emdash", u'\u2014'},    {"lquote", u'\u2018'},
    {"rquote", u'\u2019'}, {"ldblquote", u'\u201C'}, {"rdblquote", u'\u201D'},
};

constexpr std::pair<std::string_view, Qt::AlignmentFlag> kAlignments[] = {
    {"pard", Qt::AlignLeft}, {"ql", Qt::AlignLeft},    {"qc", Qt::AlignHCenter},
    {"qr", Qt::AlignRight},  {"qj", Qt::AlignJustify},
};

struct Style {
    // Empty means the font that \deff names, which FormatOf fills in at the end.
    std::optional<int> font;
    int halfPoints = kDefaultHalfPoints;
    int color = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const Style&) const = default;
};

/// What a group inherits from the one around it.
struct Group {
    Destination destination = Destination::Body;
    Style style;
    Qt::Alignment alignment = Qt::AlignLeft;
    int substituteLength = 1;  ///< Characters after a \u that stand in for it in older readers.
};

struct Run {
    QString text;
    Style style;
    Qt::Alignment alignment;
};

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

class RtfReader {
public:
    explicit RtfReader(std::string_view rtf) : m_rest(rtf) {}

    // The first brace raises the stack from one entry to two, and its partner brings it back to
    // one, which ends the loop before the base entry could be popped. Input that runs out earlier
    // fails; anything after the closing brace is not read.
    bool Parse() {
        if (!m_rest.starts_with("{\\rtf")) return false;
        do {
            if (m_rest.empty() || m_groups.size() > kMaxNesting) return false;
            ReadToken();
        } while (m_groups.size() > 1);
        return true;
    }

    void Fill(QTextDocument& document) {
        // The last paragraph mark ends the text; it does not begin an empty line.
        if (!m_runs.empty() && m_runs.back().text.endsWith(u'\n')) m_runs.back().text.chop(1);

        document.clear();
        QTextCursor cursor(&document);
        cursor.beginEditBlock();
        for (const Run& run : m_runs) {
            const QTextCharFormat format = FormatOf(run.style);
            // A line feed in the inserted text starts a paragraph with the same alignment, so only
            // a change needs setting. It applies to the whole paragraph that the cursor is in, so
            // the alignment in force at the paragraph mark wins, as in RTF.
            if (cursor.blockFormat().alignment() != run.alignment) {
                QTextBlockFormat paragraph;
                paragraph.setAlignment(run.alignment);
                cursor.setBlockFormat(paragraph);
            }
            // The first paragraph exists before any text is inserted, so it gets its format here;
            // an empty text thus keeps its font and size.
            if (cursor.atStart()) cursor.setBlockCharFormat(format);
            cursor.insertText(run.text, format);
        }
        cursor.endEditBlock();
        // Otherwise the user could undo the loading itself.
        document.clearUndoRedoStacks();
    }

private:
    Group& Current() { return m_groups.back(); }
    char Peek() const { return m_rest.empty() ? '\0' : m_rest.front(); }

    // Gives what is left if fewer than `count` remain. An escape or \bin cut short thus empties
    // m_rest, and Parse then fails.
    std::string_view Take(size_t count) {
        const std::string_view taken = m_rest.substr(0, count);
        m_rest.remove_prefix(taken.size());
        return taken;
    }

    std::string_view TakeWhile(bool (*belongs)(char)) {
        return Take(
            static_cast<size_t>(std::ranges::find_if_not(m_rest, belongs) - m_rest.begin()));
    }

    void ReadToken() {
        const std::string_view token = Take(1);
        switch (token.front()) {
        case '{':
            m_substitutesLeft = 0;
            return m_groups.push_back(Group(Current()));
        case '}':
            m_substitutesLeft = 0;
            return m_groups.pop_back();
        case '\\':
            return IsLetter(Peek()) ? ReadControlWord() : ReadControlSymbol();
        // Bare line breaks only wrap the source; a real one is written as \par, \line or a
        // backslash before the break.
        case '\r':
        case '\n':
        case '\0':
            return;
        default:
            return PutBytes(token);
        }
    }

    void ReadControlSymbol() {
        const char symbol = Peek();
        const std::string_view token = Take(1);
        switch (symbol) {
        case '\\':
        case '{':
        case '}':
            return PutBytes(token);
        case '\'':
            return PutBytes(QByteArray::fromHex(ToByteArray(AsBytes(Take(2)))).toStdString());
        case '\r':
        case '\n':
            return Put(u'\n');
        case '~':
            return Put(u'\u00A0');
        case '_':
            return Put(u'\u2011');
        // Marks a group that a reader may ignore. All such groups are skipped here, whatever word
        // follows.
        case '*':
            Current().destination = Destination::Nowhere;
            return;
        default:
            return;
        }
    }

    // An absent number differs from zero: \b switches bold on, \b0 off.
    std::optional<int> ReadParameter() {
        const bool negative = Peek() == '-';
        if (negative) Take(1);
        const std::string_view digits = TakeWhile(IsDigit);
        if (digits.empty()) return std::nullopt;
        int value = 0;
        for (const char digit : digits) value = std::min(value * 10 + (digit - '0'), kMaxParameter);
        return negative ? -value : value;
    }

    void ReadControlWord() {
        const std::string_view word = TakeWhile(IsLetter);
        const std::optional<int> parameter = ReadParameter();
        // One space belongs to the control word as its end; a second one is text.
        if (Peek() == ' ') Take(1);

        const int number = parameter.value_or(0);
        // Has to come before the test for skipped groups: the raw bytes of a picture may contain
        // braces, which would upset the nesting.
        if (word == "bin") Take(static_cast<size_t>(std::max(number, 0)));
        if (Current().destination == Destination::Nowhere) return;
        ApplyStructureWord(word, number);
        // An empty optional also compares unequal to 0, so \b and \b1 switch on and only \b0
        // switches off.
        ApplyStyleWord(word, number, parameter != 0);
        for (const auto& [name, character] : kNamedCharacters) {
            if (word == name) Put(character);
        }
    }

    void ApplyStructureWord(std::string_view word, int number) {
        const int channel = std::clamp(number, 0, 255);
        if (word == "fonttbl") {
            Current().destination = Destination::FontTable;
        } else if (word == "colortbl") {
            Current().destination = Destination::ColorTable;
        } else if (std::ranges::count(kSkippedGroups, word) > 0) {
            Current().destination = Destination::Nowhere;
        } else if (word == "deff") {
            m_defaultFont = number;
        } else if (word == "red") {
            PendingColor().setRed(channel);
        } else if (word == "green") {
            PendingColor().setGreen(channel);
        } else if (word == "blue") {
            PendingColor().setBlue(channel);
        } else if (word == "uc") {
            Current().substituteLength = number;
        } else if (word == "u") {
            Put(static_cast<char16_t>(number));
            m_substitutesLeft = Current().substituteLength;
        }
    }

    void ApplyStyleWord(std::string_view word, int number, bool on) {
        Style& style = Current().style;
        if (word == "plain") {
            // Alignment lives in the group, not in the style, so \plain leaves it alone.
            style = {};
        } else if (word == "f") {
            style.font = number;
        } else if (word == "fs" && number > 0) {
            style.halfPoints = std::min(number, kMaxHalfPoints);
        } else if (word == "cf") {
            style.color = number;
        } else if (word == "b") {
            style.bold = on;
        } else if (word == "i") {
            style.italic = on;
        } else if (word.starts_with("ul") && word != "ulc") {
            style.underline = on && word != "ulnone";
        }
        for (const auto& [name, alignment] : kAlignments) {
            if (word == name) Current().alignment = alignment;
        }
    }

    // The colour stays invalid until a component arrives, so a bare semicolon adds an automatic
    // entry, while \red255; starts from black and gives pure red.
    QColor& PendingColor() {
        if (!m_pendingColor.isValid()) m_pendingColor = Qt::black;
        return m_pendingColor;
    }

    void PutBytes(std::string_view bytes) {
        if (m_substitutesLeft > 0) {
            --m_substitutesLeft;
            return;
        }
        for (const QChar character : FromCp1252(bytes)) Put(character);
    }

    void Put(QChar character) {
        const Group& group = Current();
        if (group.destination == Destination::Body) {
            // A run grows until style or alignment changes, even across groups, so equal
            // formatting stays in one piece.
            if (m_runs.empty() || m_runs.back().style != group.style ||
                m_runs.back().alignment != group.alignment) {
                m_runs.push_back({{}, group.style, group.alignment});
            }
            m_runs.back().text += character;
        } else if (group.destination == Destination::FontTable && character != u';') {
            // Inside the font table, \f sets the number that the following name belongs to, and
            // the semicolon only ends that name.
            m_faces[group.style.font.value_or(0)] += character;
        } else if (group.destination == Destination::ColorTable && character == u';') {
            m_colors.push_back(std::exchange(m_pendingColor, {}));
        }
    }

    QTextCharFormat FormatOf(const Style& style) {
        QTextCharFormat format;
        // A number missing from the table yields an empty face, and the format then names no font.
        const QString face = m_faces[style.font.value_or(m_defaultFont)].trimmed();
        if (!face.isEmpty()) format.setFontFamilies({face});
        format.setFontPointSize(style.halfPoints / 2.0);
        format.setFontWeight(style.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(style.italic);
        format.setFontUnderline(style.underline);
        // A number outside the table gives an invalid colour too, so such text carries none.
        if (const QColor color = m_colors.value(style.color); color.isValid()) {
            format.setForeground(color);
        }
        return format;
    }

    std::string_view m_rest;
    // One base entry that no brace opened, so Current has a group to return from the start.
    std::vector<Group> m_groups{1};
    int m_substitutesLeft = 0;
    int m_defaultFont = 0;
    std::map<int, QString> m_faces;
    QList<QColor> m_colors;  ///< An invalid entry is the automatic colour.
    QColor m_pendingColor;
    std::vector<Run> m_runs;
};

}  // namespace

bool ReadRtf(const QByteArray& rtf, QTextDocument& document) {
    RtfReader reader(AsText(BytesOf(rtf)));
    if (!reader.Parse()) return false;
    reader.Fill(document);
    return true;
}

}  // namespace kest
