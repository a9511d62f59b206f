#include "core/xml/xml_text.h"

#include <algorithm>
#include <span>

namespace kest {
namespace {

struct Entity {
    char character;
    std::string_view spelling;
};

constexpr Entity kEntities[] = {
    {'<', "&lt;"}, {'&', "&amp;"}, {'>', "&gt;"}, {'\'', "&apos;"}, {'"', "&quot;"},
};
constexpr std::size_t kEntitiesOfElementText = 3;

std::string Escape(std::string_view text, std::span<const Entity> entities) {
    std::string out;
    for (const char c : text) {
        const auto entity = std::ranges::find(entities, c, &Entity::character);
        out += entity == entities.end() ? std::string_view(&c, 1) : entity->spelling;
    }
    return out;
}

const Entity* LeadingEntity(std::string_view text) {
    if (!text.starts_with('&')) return nullptr;
    for (const Entity& entity : kEntities) {
        if (text.starts_with(entity.spelling)) return &entity;
    }
    return nullptr;
}

}  // namespace

std::string EscapeXmlText(std::string_view text) {
    return Escape(text, std::span(kEntities).first(kEntitiesOfElementText));
}

std::string EscapeXmlAttribute(std::string_view text) { return Escape(text, kEntities); }

std::string UnescapeXml(std::string_view text) {
    std::string out;
    while (!text.empty()) {
        const Entity* entity = LeadingEntity(text);
        out += entity ? entity->character : text.front();
        text.remove_prefix(entity ? entity->spelling.size() : 1);
    }
    return out;
}

}  // namespace kest
