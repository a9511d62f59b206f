#include "fuzz/fuzz_input.h"

#include "support/temp_folder.h"

namespace kest::fuzz {

Path WriteInput(ByteSpan bytes, std::string_view name) {
    static const test::TempFolder folder;
    return folder.Write(name, bytes);
}

}  // namespace kest::fuzz
