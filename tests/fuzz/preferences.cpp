// The preferences file, read at start-up.

#include "fuzz/fuzz_input.h"
#include "platform/base/types.h"
#include "prefs/prefs_file.h"
#include "prefs/prefs_record.h"

// Parses the input into a default-constructed record and, if the parser refuses it, checks that
// the record still formats exactly like an untouched default one.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string defaults = kest::FormatPrefs(kest::PrefsRecord());
    kest::PrefsRecord prefs;
    if (!kest::ParsePrefs(kest::AsText({data, size}), prefs))
        kest::fuzz::Expect(kest::FormatPrefs(prefs) == defaults, "a refused file changes nothing");
    return 0;
}
