// A ".ksg" file of waypoints and GPS routes, merged into the open document as its command does.

#include "fuzz/fuzz_document.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static kest::fuzz::DecliningDocument document;
    document.RunOnFile(&kest::CKestDoc::OnMergeKsg,
                       kest::fuzz::WriteInput({data, size}, "points.ksg"));
    return 0;
}
