#include "core/xml/xml_text.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <utility>

#include "platform/base/text_encoding.h"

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

constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr char32_t kFirstSurrogate = 0xD800;
constexpr char32_t kLastSurrogate = 0xDFFF;
constexpr char32_t kFirstPrintable = 0x20;
constexpr char32_t kFirstNonCharacter = 0xFFFE;
constexpr char32_t kLastOfFirstPlane = 0xFFFF;
constexpr char32_t kFirstOfSecondPlane = 0x10000;
constexpr int kSurrogateBits = 10;
constexpr char16_t kLowSurrogateMask = 0x3FF;
constexpr char16_t kLowSurrogateBase = 0xDC00;

std::string Utf8Of(char32_t code) {
    if (code < kFirstOfSecondPlane) return Utf16ToUtf8(std::u16string(1, char16_t(code)));
    const char32_t above = code - kFirstOfSecondPlane;
    const char16_t pair[] = {char16_t(kFirstSurrogate + (above >> kSurrogateBits)),
                             char16_t(kLowSurrogateBase + (above & kLowSurrogateMask))};
    return Utf16ToUtf8(std::u16string_view(pair, 2));
}

/// The characters that an XML document may hold: no control character but the three blanks, no
/// surrogate and neither of the two non-characters at the end of the first plane.
constexpr bool IsXmlCharacter(char32_t code) {
    if (code < kFirstPrintable) return code == '\t' || code == '\n' || code == '\r';
    if (code >= kFirstSurrogate && code <= kLastSurrogate) return false;
    if (code >= kFirstNonCharacter && code <= kLastOfFirstPlane) return false;
    return code <= kLastCodePoint;
}

/// The character of the reference that `text` starts with, in UTF-8, and the length of the
/// reference; nothing when it starts with none or names no character.
std::optional<std::pair<std::string, size_t>> LeadingReference(std::string_view text) {
    const bool hex = text.starts_with("&#x");
    if (!hex && !text.starts_with("&#")) return std::nullopt;
    const char* digits = text.data() + (hex ? 3 : 2);
    const char* end = text.data() + text.size();
    uint32_t code = 0;
    const auto [last, error] = std::from_chars(digits, end, code, hex ? 16 : 10);
    const bool named = error == std::errc() && last != digits && last != end && *last == ';';
    if (!named || !IsXmlCharacter(code)) return std::nullopt;
    return std::pair(Utf8Of(code), static_cast<size_t>(last + 1 - text.data()));
}

std::string CharacterReference(char32_t character) {
    return "&#" + std::to_string(static_cast<uint32_t>(character)) + ';';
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

std::string Utf8XmlToCp1252(std::string_view markup) {
    return Utf8ToCp1252(markup, CharacterReference);
}

std::optional<std::string> UnescapeXml(std::string_view text) {
    std::string out;
    while (!text.empty()) {
        if (text.front() != '&') {
            const std::string_view plain = text.substr(0, text.find('&'));
            out += plain;
            text.remove_prefix(plain.size());
        } else if (const auto reference = LeadingReference(text)) {
            out += reference->first;
            text.remove_prefix(reference->second);
        } else if (const Entity* entity = LeadingEntity(text)) {
            out += entity->character;
            text.remove_prefix(entity->spelling.size());
        } else {
            return std::nullopt;
        }
    }
    return out;
}

}  // namespace kest
