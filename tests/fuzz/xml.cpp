// Any text for CXmlDoc, then every element visited, as the readers of its files walk them.

#include "core/xml/xml_doc.h"
#include "fuzz/fuzz_input.h"

namespace {

void VisitLevel(kest::CXmlDoc& document, int depth) {
    while (document.FindElement({})) {
        document.GetAttribute("name");
        document.GetChildText();
        if (depth < 8 && document.EnterElement()) {
            VisitLevel(document, depth + 1);
            document.LeaveElement();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kest::CXmlDoc document;
    if (!document.Parse({reinterpret_cast<const char*>(data), size})) {
        kest::fuzz::Expect(!document.FindElement({}), "a refused text leaves an empty document");
        return 0;
    }
    VisitLevel(document, 0);
    document.GetDocumentText();
    return 0;
}
