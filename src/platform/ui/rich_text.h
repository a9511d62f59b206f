#pragma once

// Notes keep their formatted text as RTF, which Qt can neither read nor write. These two functions
// cover what the note editor offers: face, size, colour, bold, italic, underline and alignment.

#include <QByteArray>

class QTextDocument;

namespace kest {

/// Replaces the contents of `document` with the text in `rtf`. Pictures, objects and formatting
/// that we don't know are skipped. Every character carries its own size, and its face even if that
/// font is not installed; text in the automatic colour carries none.
///
/// Returns false, and leaves the document alone, unless `rtf` is one complete RTF group. The
/// caller then falls back on the note's plain text.
bool ReadRtf(const QByteArray& rtf, QTextDocument& document);

/// The document as 7-bit RTF. Text without a face or size of its own gets the document's default.
QByteArray WriteRtf(const QTextDocument& document);

}  // namespace kest
