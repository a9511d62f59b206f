// A document, of this format or an older one, as File > Open reads it.

#include "fuzz/fuzz_document.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static kest::fuzz::DecliningDocument document;
    document.doc.OpenDocumentFile(kest::fuzz::WriteInput({data, size}, "input.kso"));
    document.Clear();
    return 0;
}
