// A note's formatted text, as the note editor reads it from a document.

#include <QTextDocument>

#include "fuzz/fuzz_input.h"
#include "platform/ui/rich_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QTextDocument document;
    document.setPlainText("kept");
    if (kest::ReadRtf(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)),
                      document)) {
        kest::WriteRtf(document);
    } else {
        kest::fuzz::Expect(document.toPlainText() == "kept", "a refused text leaves the document");
    }
    return 0;
}
