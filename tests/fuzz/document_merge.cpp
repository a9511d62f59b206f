// A document merged into the open one, as File > Merge reads it.

#include "fuzz/fuzz_document.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static kest::fuzz::DecliningDocument document;
    document.RunOnFile(&kest::CKestDoc::OnMergeKso,
                       kest::fuzz::WriteInput({data, size}, "merged.kso"));
    return 0;
}
