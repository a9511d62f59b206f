// The preferences file, read at start-up.

#include "platform/base/types.h"
#include "prefs/prefs_file.h"
#include "prefs/prefs_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kest::PrefsRecord prefs;
    kest::ParsePrefs(kest::AsText({data, size}), prefs);
    return 0;
}
