/*
 * Finds elements by plain text search and returns views into the caller's text, which must outlive
 * them. TakeElementText does the matching; the public functions differ in whether they keep its
 * progress through the text.
 */
#include "online/package/tagged_text.h"

#include <string>

#include "platform/base/number_text.h"

namespace kest {
namespace {

/// Like GetElementText, and moves `text` past the element.
std::string_view TakeElementText(std::string_view& text, std::string_view name) {
    const std::string opening = '<' + std::string(name) + '>';
    const std::string closing = "</" + std::string(name) + '>';
    const size_t tag = text.find(opening);
    const size_t end = tag == text.npos ? text.npos : text.find(closing, tag);
    if (end == text.npos) return {};

    // With tag at 0, a six-byte opening tag and end at 7, one byte of content remains.
    const std::string_view content = text.substr(0, end).substr(tag + opening.size());
    text.remove_prefix(end);
    return content.empty() ? kEmptyElementText : content;
}

}  // namespace

std::string_view GetElementText(std::string_view text, std::string_view name) {
    return TakeElementText(text, name);
}

std::vector<std::string_view> GetElementTexts(std::string_view text, std::string_view name) {
    std::vector<std::string_view> texts;
    // Ends at the first missing element only, since one without text reads as a blank.
    for (std::string_view next; !(next = TakeElementText(text, name)).empty();) {
        texts.push_back(next);
    }
    return texts;
}

int64_t GetElementNumber(std::string_view text, std::string_view name) {
    return LeadingInt64(GetElementText(text, name));
}

}  // namespace kest
