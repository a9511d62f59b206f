#pragma once

#include <iterator>

#include "gpxexchange/odb_exception.h"
#include "objectdb/values/variant.h"
#include "platform/base/ascii.h"

namespace kest::tracklane {

/// A value that is stored as a number and exchanged as the word at that place of `Words`. Wherever
/// a code or a word is looked up, an unknown one throws kErrBadValue.
template <const auto& Words>
class CodedValue {
public:
    /// The code is not checked, so that whatever is stored can be loaded.
    explicit CodedValue(int32_t code = 0) : m_code(code) {}

    CodedValue& operator=(int32_t code) {
        Require(IsKnown(code), kErrBadValue);
        m_code = code;
        return *this;
    }
    /// Case is ignored.
    CodedValue& operator=(const hlvstring_t& word) {
        const auto matches = [&](const char16_t* known) {
            return EqualsNoCase(word.view(), known);
        };
        return *this = static_cast<int32_t>(std::ranges::find_if(Words, matches) - Words);
    }

    int32_t GetCode() const { return m_code; }
    hlvstring_t ToString() const {
        Require(IsKnown(m_code), kErrBadValue);
        return Words[m_code];
    }
    Variant ToVariant() const { return Variant(m_code); }

private:
    static bool IsKnown(int32_t code) { return code >= 0 && code < std::ssize(Words); }

    int32_t m_code;
};

inline constexpr const char16_t* kGpsFixWords[] = {u"none", u"2d", u"3d", u"dgps", u"pps"};
inline constexpr const char16_t* kViaPointTypeWords[] = {u"Start", u"Stop", u"Destination",
                                                         u"ViaPoint"};

using hlvGpsFix_t = CodedValue<kGpsFixWords>;
using hlvViaPointType_t = CodedValue<kViaPointTypeWords>;

}  // namespace kest::tracklane
