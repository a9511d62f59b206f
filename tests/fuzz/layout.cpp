// The layout file of the handheld's object database, as Orbisdb loads it when it connects.

#include "objectdb/layout/db_layout.h"
#include "support/objectdb/memory_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kest::test::MemoryStream stream(kest::Bytes(data, data + size));
    const auto layout = kest::orbisdb::MakeObject<kest::orbisdb::hlvCDbLayout>();
    if (layout->Load(&stream)) layout->EnumTables();
    return 0;
}
