// The two files of the handheld viewer's folder that its HotSync side writes: "devcaps.dat", as
// the Palm page reads it, and "modlist.dat", to which an export adds the map's name.

#include "handheld/palmbridge/device/viewer_folder.h"
#include "fuzz/fuzz_input.h"
#include "handheld/palmbridge/errors.h"
#include "platform/base/file_io.h"

namespace {

using namespace kest;
using namespace kest::palmbridge;

// The list's own format: a tag, a version and a count, then one entry of this size a name.
constexpr size_t kListHead = 12;
constexpr size_t kEntrySize = 261;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ByteSpan bytes{data, size};
    fuzz::WriteInput(bytes, "devcaps.dat");
    CDeviceCaps::Read(fuzz::InputFolder());

    const Path list = fuzz::WriteInput(bytes, "modlist.dat");
    try {
        CModifiedMapList(fuzz::InputFolder()).Add("Moor");
    } catch (const CMiscException&) {
        const std::optional<Bytes> left = ReadWholeFile(list);
        fuzz::Expect(left && *left == Bytes(bytes.begin(), bytes.end()),
                     "a list that cannot be read is left as it was");
        return 0;
    }
    // A list that names the map already is left as it was.
    const std::optional<Bytes> written = ReadWholeFile(list);
    const bool unchanged = written && *written == Bytes(bytes.begin(), bytes.end());
    fuzz::Expect(unchanged || (written && written->size() >= kListHead &&
                               (written->size() - kListHead) % kEntrySize == 0),
                 "a list that was added to is whole");
    return 0;
}
