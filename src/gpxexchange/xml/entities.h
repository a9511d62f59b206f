/*
 * Holds the five entities that XML predefines, looked up by bare name, without "&" and ";".
 */
#pragma once

#include <string_view>

namespace kest::tracklane {

struct Entity {
    std::u16string_view name;
    char16_t character;
};

inline constexpr Entity kEntities[] = {
    {u"lt", u'<'}, {u"gt", u'>'}, {u"amp", u'&'}, {u"apos", u'\''}, {u"quot", u'"'}};

}  // namespace kest::tracklane
