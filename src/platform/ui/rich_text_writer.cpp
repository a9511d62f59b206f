/*
 * Turns a text document into 7-bit RTF. The constructor walks the paragraphs and writes the body,
 * entering each face and colour in a table when it first meets it. Finish then puts the header and
 * both tables in front, since they are complete only after the last paragraph. Every run restates
 * its whole style, so nothing carries over from the run before.
 */
#include <QColor>
#include <QTextBlock>
#include <QTextDocument>
#include <string>

#include "platform/services/qt_text.h"
#include "platform/ui/rich_text.h"

namespace kest {
namespace {

QByteArray Word(const char* name, qsizetype number) {
    return '\\' + QByteArray(name) + QByteArray::number(number);
}

QByteArray Escape(QChar character) {
    const char16_t code = character.unicode();
    switch (code) {
    case u'\\':
    case u'{':
    case u'}':
        return {QByteArray("\\") + character.toLatin1()};
    case u'\t':
        return "\\tab ";
    case QChar::LineSeparator:
        return "\\line ";
    // The place of an embedded picture or object, which is left out.
    case QChar::ObjectReplacementCharacter:
        return {};
    default:
        break;
    }
    if (code >= u' ' && code <= u'~') return {1, character.toLatin1()};
    // A real question mark has returned above, so "?" here means that code page 1252 lacks the
    // character.
    const std::string byte = ToCp1252(QString(character));
    if (byte != "?") return "\\'" + QByteArray::fromStdString(byte).toHex();
    return Word("u", static_cast<int16_t>(code)) + '?';
}

QByteArray Escape(const QString& text) {
    QByteArray escaped;
    for (const QChar character : text) escaped += Escape(character);
    return escaped;
}

const char* AlignmentWord(Qt::Alignment alignment) {
    if (alignment & Qt::AlignHCenter) return "\\qc";
    if (alignment & Qt::AlignRight) return "\\qr";
    // Left needs no word, because the \pard before it has already restored it.
    return alignment & Qt::AlignJustify ? "\\qj" : "";
}

// Entries are only ever appended, so a number already written into the body stays valid.
template <typename T>
qsizetype IndexIn(QList<T>& table, const T& entry) {
    if (!table.contains(entry)) table.append(entry);
    return table.indexOf(entry);
}

class RtfWriter {
public:
    explicit RtfWriter(const QTextDocument& document) : m_defaultFont(document.defaultFont()) {
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            WriteParagraph(block);
        }
    }

    QByteArray Finish() const {
        QByteArray rtf = R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl)";
        for (qsizetype i = 0; i < m_faces.size(); ++i) {
            rtf += '{' + Word("f", i) + R"(\fnil\fcharset0 )" + Escape(m_faces[i]) + ";}";
        }
        // The lone semicolon makes entry 0 the automatic colour; the document's own colours start
        // at 1.
        rtf += "}\r\n{\\colortbl ;";
        for (const QColor& color : m_colors) {
            rtf += Word("red", color.red()) + Word("green", color.green()) +
                   Word("blue", color.blue()) + ';';
        }
        return rtf + "}\r\n\\uc1" + m_body + "}\r\n";
    }

private:
    void WriteParagraph(const QTextBlock& block) {
        m_body += "\\pard";
        m_body += AlignmentWord(block.blockFormat().alignment());
        // An empty paragraph has no fragments, so its font and size would be lost without this.
        if (block.text().isEmpty()) WriteStyle(block.charFormat());
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            WriteStyle(it.fragment().charFormat());
            m_body += Escape(it.fragment().text());
        }
        m_body += "\\par\r\n";
    }

    void WriteStyle(const QTextCharFormat& format) {
        // Fills in from the document's default font whatever the format leaves unset.
        const QFont font = format.font().resolve(m_defaultFont);
        m_body += "\\plain" + Word("f", IndexIn(m_faces, font.family()));
        // \fs counts half points: 11.5 points become 23. A font sized in pixels has no point size
        // and gets no \fs.
        if (font.pointSizeF() > 0) m_body += Word("fs", qRound(font.pointSizeF() * 2));
        if (format.foreground().style() != Qt::NoBrush) {
            m_body += Word("cf", IndexIn(m_colors, format.foreground().color()) + 1);
        }
        if (font.bold()) m_body += "\\b";
        if (font.italic()) m_body += "\\i";
        if (font.underline()) m_body += "\\ul";
        // Ends the last control word; without it, text starting with a letter or digit would be
        // read as part of that word.
        m_body += ' ';
    }

    QFont m_defaultFont;
    QStringList m_faces;
    QList<QColor> m_colors;
    QByteArray m_body;
};

}  // namespace

QByteArray WriteRtf(const QTextDocument& document) { return RtfWriter(document).Finish(); }

}  // namespace kest
