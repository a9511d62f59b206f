#include "objectdb/base/convert_helper.h"

#include "platform/base/text_encoding.h"

namespace kest::orbisdb {

const char* hlvCConvertHelper::ToAnsi(const char16_t* text) {
    return text ? m_narrow.emplace_front(Utf16ToCp1252(text)).c_str() : nullptr;
}

const char16_t* hlvCConvertHelper::ToUnicode(const char* text) {
    return text ? m_wide.emplace_front(Cp1252ToUtf16(text)).c_str() : nullptr;
}

}  // namespace kest::orbisdb
