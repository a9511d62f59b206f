/*
 * Hands out names that are unique within one import, adding a number where needed. Give records
 * each name it returns, so its results depend on the order of calls until Clear. The held names
 * are read on first need and then cached.
 */
#include "gpxexchange/path_names.h"

#include "platform/base/name_suffix.h"

namespace kest::tracklane {

PathNames::Given PathNames::Give(const hlvstring_t& fileName, const hlvstring_t& fallback,
                                 const EarlierCopy& isEarlierCopy) {
    const bool named = !fileName.view().empty();
    if (named && m_given.insert(fileName).second) return {fileName, false};

    const hlvstring_t base = named ? fileName : fallback;
    const auto taken = [&](const hlvstring_t& name) {
        // A name given earlier in this import is taken even if it matches an earlier copy; that
        // exception only frees names on the handheld, and only for named paths.
        return m_given.contains(name) || (IsHeld(name) && !(named && isEarlierCopy(name)));
    };
    const auto suffixed = [&](int number) { return base + Widen(NameSuffix(number)); };
    const hlvstring_t name =
        taken(base)
            ? suffixed(FirstFreeNameSuffix([&](int number) { return taken(suffixed(number)); }))
            : base;
    m_given.insert(name);
    return {name, true, IsHeld(name)};
}

void PathNames::Clear() {
    m_held.reset();
    m_given.clear();
}

bool PathNames::IsHeld(const hlvstring_t& name) {
    if (!m_held) m_held = m_readHeld();
    return m_held->contains(name);
}

}  // namespace kest::tracklane
