/*
 * Finds the program's folders and times the 3D engine from one start time that the whole process
 * shares.
 */
#include "core/gl_host.h"

#include <cstring>
#include <optional>
#include <utility>

#include "platform/base/clock.h"
#include "platform/base/folders.h"

namespace kest {
namespace {

std::optional<Milliseconds> g_frameTimerStart;

}  // namespace

XString GetModuleFolder() { return ExecutablePath().remove_filename().c_str(); }

void StripExtension(char* name) {
    // "a.b.kgl" becomes "a.b".
    if (char* point = std::strrchr(name, '.')) *point = '\0';
}

// The exchange yields the previous start, which is empty only the first time.
bool StartFrameTimer() { return !std::exchange(g_frameTimerStart, MonotonicNow()); }

double GetFrameTimerSeconds() {
    if (!g_frameTimerStart) return 0;
    return std::chrono::duration<double>(MonotonicNow() - *g_frameTimerStart).count();
}

XString CGLHost::GetResourceFolder() const {
    const XString folder = GetModuleFolder();
    return folder.IsEmpty() ? folder : folder + "Resources/";
}

}  // namespace kest
