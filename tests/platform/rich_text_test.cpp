/*
 * Checks the RTF reader and writer against each other and against a hand-written sample. ReadRtf
 * fills a QTextDocument, WriteRtf turns one back into RTF, and the same expectations are applied
 * before and after that round trip. Damaged input must be refused without touching the document,
 * so the failure tests start from a known text and look for it afterwards.
 */
#include "platform/ui/rich_text.h"

#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/services/qt_text.h"
#include "support/damage.h"
#include "support/qt_printers.h"

namespace kest {
namespace {

const QByteArray kHandWritten =
    R"({\rtf1\ansi\deff0{\fonttbl{\f0\froman Times New Roman;}{\f1{\*\panose 0204}Trail Hand;}})"
    "\r\n"
    R"({\colortbl ;\red255\green0\blue0;}{\*\generator Some Editor;}\uc1\pard\fs24 Caf\'e9 )"
    R"({\f1\fs28\cf1\b hot}\tab\ul\i spring\ulnone\i0{\pict\bin3 }}} 00ff}\par)"
    "\r\n"
    R"(\qc \{\u937?\}\line C:\\maps\par})";

QTextCharFormat FormatOf(const QTextDocument& document, const QString& word) {
    // The cursor ends up behind the first match, so this is the format of the word's last
    // character.
    return document.find(word).charFormat();
}

void ExpectHandWrittenText(const QTextDocument& document) {
    EXPECT_EQ(document.toRawText(), QString(u8"Café hot\tspring\u2029{Ω}\u2028C:\\maps"));
    const QTextCharFormat plain = FormatOf(document, "Caf");
    EXPECT_EQ(plain.font().family(), "Times New Roman");
    EXPECT_EQ(plain.fontPointSize(), 12);
    // Text without a colour must carry no brush at all, not an explicit black one.
    EXPECT_FALSE(plain.hasProperty(QTextFormat::ForegroundBrush));

    const QTextCharFormat hot = FormatOf(document, "hot");
    EXPECT_EQ(hot.font().family(), "Trail Hand");
    EXPECT_EQ(hot.fontPointSize(), 14);
    EXPECT_EQ(hot.foreground().color(), QColor(Qt::red));
    EXPECT_TRUE(hot.font().bold());

    const QFont spring = FormatOf(document, "spring").font();
    EXPECT_TRUE(spring.italic() && spring.underline() && !spring.bold());
    EXPECT_FALSE(FormatOf(document, "maps").fontUnderline());
    EXPECT_EQ(document.firstBlock().blockFormat().alignment(), Qt::AlignLeft);
    EXPECT_EQ(document.lastBlock().blockFormat().alignment(), Qt::AlignHCenter);
}

TEST(RichText, ReadsHandWrittenTextAndWritesItBack) {
    QTextDocument read;
    // A terminating null after the last brace is accepted.
    ASSERT_TRUE(ReadRtf(kHandWritten + '\0', read));
    ExpectHandWrittenText(read);

    QTextDocument reread;
    ASSERT_TRUE(ReadRtf(WriteRtf(read), reread));
    ExpectHandWrittenText(reread);
}

TEST(RichText, KeepsEmptyLinesLeadingSpacesAndAstralCharacters) {
    for (const QString text : {u8"", u8"\n", u8" 1\n\n?\n", u8"\U0001F97E €"}) {
        // The old text must be gone afterwards, even when the new text is empty.
        QTextDocument reread("old");
        ASSERT_TRUE(ReadRtf(WriteRtf(QTextDocument(text)), reread));
        EXPECT_EQ(reread.toPlainText(), text);
    }
}

TEST(RichText, RefusesDamagedTextAndLeavesTheDocumentAlone) {
    QTextDocument document("kept");
    // The braces balance, 5001 opened and 5001 closed, so it is the depth that gets this refused.
    const QByteArray deep = "{\\rtf1" + QByteArray(5000, '{') + QByteArray(5001, '}');
    for (const QByteArray& bad :
         {QByteArray(), QByteArray("plain"), kHandWritten.chopped(1), deep}) {
        EXPECT_FALSE(ReadRtf(bad, document));
    }
    EXPECT_EQ(document.toPlainText(), "kept");

    test::ForEachDamage(BytesOf(kHandWritten), [&](ByteSpan damaged) {
        document.setPlainText("kept");
        const bool read = ReadRtf(ToByteArray(damaged), document);
        // Either the text was read and replaced "kept", or it was refused and "kept" remains; a
        // refusal that changed the document fails, hence the reset before each trial.
        EXPECT_NE(read, document.toPlainText() == "kept");
    });
}

}  // namespace
}  // namespace kest
