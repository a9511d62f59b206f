/*
 * Takes text apart into lines and fields, and writes fields back as a comma-separated line.
 * SplitFields undoes the quoting of JoinFields, so the two must agree on when a field is quoted
 * and how a mark inside it is doubled.
 */
#include "transfer/text/delimited_line.h"

#include <QStringDecoder>

#include "platform/services/qt_text.h"

namespace kest {
namespace {

constexpr QChar kQuote = u'"';

/// Reads from behind an opening mark to behind the closing one, or to the end.
QString TakeQuoted(QStringView line, qsizetype& at) {
    QString text;
    while (at < line.size()) {
        const QChar c = line[at++];
        if (c == kQuote) {
            // A single mark closes the field and a doubled one stands for itself: behind the
            // opening mark, a ""b"" c" gives a "b" c.
            if (at == line.size() || line[at] != kQuote) break;
            ++at;
        }
        text += c;
    }
    return text;
}

}  // namespace

QStringList SplitFields(QStringView line, QChar delimiter) {
    // Blanks at the ends would otherwise count as delimiters and add an empty field.
    if (delimiter == u' ') line = line.trimmed();
    QStringList fields;
    // The limit is inclusive so that a delimiter at the end still yields an empty last field: "a,"
    // gives two fields. An empty line gives one, so callers may read the first without a check.
    for (qsizetype at = 0; at <= line.size();) {
        while (at < line.size() && line[at] == u' ') ++at;
        QString field;
        if (at < line.size() && line[at] == kQuote) field = TakeQuoted(line, ++at);
        qsizetype end = line.indexOf(delimiter, at);
        if (end < 0) end = line.size();
        // Text between a closing mark and the delimiter is kept: "ab"c gives abc.
        fields << field.append(line.sliced(at, end - at).trimmed());
        at = end + 1;
    }
    return fields;
}

QString JoinFields(const QStringList& fields) {
    QStringList written;
    for (const QString& each : fields) {
        QString field = WithLf(each).replace(u'\n', u' ');
        // Blanks at the edges need the quotes too, since SplitFields trims a bare field.
        if (field.contains(u',') || field.contains(kQuote) || field != field.trimmed()) {
            field = kQuote + field.replace(kQuote, "\"\"") + kQuote;
        }
        written << field;
    }
    return written.join(u',') + "\r\n";
}

QStringList SplitLines(const QString& text) { return WithLf(text).split(u'\n'); }

QString DecodeTextFile(ByteSpan bytes) {
    const QByteArrayView view(bytes.data(), static_cast<qsizetype>(bytes.size()));
    const auto marked = QStringConverter::encodingForData(view);
    // Stateless, so that a sequence cut off at the end counts as an error and is not held back for
    // a further call.
    QStringDecoder decoder(marked.value_or(QStringConverter::Utf8),
                           QStringConverter::Flag::Stateless);
    // The decoding happens in this conversion to QString, so hasError() means something only after
    // it.
    const QString text = decoder(view);
    return marked || !decoder.hasError() ? text : FromCp1252(AsText(bytes));
}

}  // namespace kest
