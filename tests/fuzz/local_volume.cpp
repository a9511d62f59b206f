// A volume of the local engine, as Storebridge mounts it: every record read through a sorted
// cursor, then one more added in a transaction.

#include "fuzz/fuzz_input.h"
#include "storage/places.h"

namespace {

using namespace kest;
using namespace kest::test;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Path path = fuzz::WriteInput({data, size}, "places.sdf");
    // A log left by the last input would be played into this one.
    std::filesystem::remove(path.native() + "-wal");
    if (MountError(path, kOpenExisting) != kErrorSuccess) return 0;
    TestVolume volume(path, kOpenExisting);
    const TestCursor cursor = volume.Open(u"Places", ByName());
    for (const CEOID oid : cursor.Scan()) {
        if (cursor.Seek(kSeekOid, oid)) cursor.Read();
    }
    storebridge::UdaBeginTransaction(volume.Session(), 1);
    AddPlace(cursor, u"new", 1);
    return 0;
}
