// The registry of serialisable classes, and class records in archives.

#include <cstdint>
#include <cstring>
#include <mutex>
#include <string_view>

#include "core/x_archive.h"
#include "core/x_array.h"
#include "core/x_list.h"
#include "core/x_map.h"

namespace kest {
namespace {

// A stored name may have at most 63 characters; Load refuses 64 or more before it reads any of
// them.
constexpr size_t kClassNameLimit = 64;

// Head of a list linked through the records' own nextClass, with the newest record first.
const XRuntimeClass* g_firstClass = nullptr;

}  // namespace

// A record that is already listed is skipped. Linking the head a second time would point its
// nextClass at itself, and a search for an unlisted name would never end.
void XClassInit(const XRuntimeClass* record) {
    for (auto* known = g_firstClass; known; known = known->nextClass) {
        if (known == record) return;
    }
    record->nextClass = g_firstClass;
    g_firstClass = record;
}

// Listed here, not beside each class: the linker drops unused objects of a static library.
bool XInitialize() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (auto* record :
             {&XByteArray::kClass, &XWordArray::kClass, &XDWordArray::kClass, &XObArray::kClass,
              &XStringArray::kClass, &XObList::kClass, &XStringList::kClass,
              &XMapStringToOb::kClass, &XMapStringToString::kClass}) {
            XClassInit(record);
        }
    });
    return true;
}

const XRuntimeClass* XFindClass(std::string_view name) {
    // Every lookup, and so every Load that gets this far, finds the built-in classes listed.
    XInitialize();
    auto* record = g_firstClass;
    while (record && record->className != name) record = record->nextClass;
    return record;
}

void XRuntimeClass::Store(XArchive& archive) const {
    archive << static_cast<uint16_t>(schema) << static_cast<uint16_t>(std::strlen(className));
    archive.WriteString(className);
}

// `*schema` is set even when the result is null.
const XRuntimeClass* XRuntimeClass::Load(XArchive& archive, uint32_t* schema) {
    uint16_t storedSchema = 0;
    uint16_t length = 0;
    archive >> storedSchema >> length;
    *schema = storedSchema;

    char name[kClassNameLimit];
    if (length >= kClassNameLimit || archive.Read(name, length) != length) return nullptr;
    // No NUL follows the characters that were read, so the length goes along with them.
    return XFindClass({name, length});
}

}  // namespace kest
