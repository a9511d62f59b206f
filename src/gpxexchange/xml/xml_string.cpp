#include "gpxexchange/xml/xml_string.h"

#include <iterator>

#include "gpxexchange/xml/entities.h"
#include "gpxexchange/xml/surrogates.h"

namespace kest::tracklane {

std::u16string Escape(std::u16string_view text) {
    std::u16string escaped;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        const auto entity = std::ranges::find(kEntities, unit, &Entity::character);
        if (entity != std::end(kEntities)) {
            escaped.append(u"&").append(entity->name).append(u";");
        } else if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            escaped += Cp1252ToUtf16(StringPrintf("&#x%06X;", JoinSurrogates(unit, text[++i])));
        } else if (unit < u' ' || unit > u'~') {
            escaped += Cp1252ToUtf16(StringPrintf("&#x%04X;", unit));
        } else {
            escaped += unit;
        }
    }
    return escaped;
}

}  // namespace kest::tracklane
