/*
 * Formats text by splitting the format into plain characters, which are copied, and conversions,
 * which are rebuilt in standard spelling and printed one at a time. PrintfV makes a Formatter for
 * a single call; Run walks the format, and Convert reads the layout, the size and the conversion
 * letter in that order. The unread rest of the format and the argument list advance together, so a
 * conversion must take exactly the arguments that the caller passed for it.
 */
#include "core/printf.h"

#include <cstring>
#include <string_view>
#include <utility>

#include "platform/base/number_text.h"
#include "platform/base/text_encoding.h"

namespace kest {
namespace {

/// Walks a format and hands each conversion to the C library in its standard spelling.
class Formatter {
public:
    Formatter(const char* format, va_list arguments) : m_rest(format) {
        // Works on a copy, so the caller's own list is not advanced; the destructor ends the copy.
        va_copy(m_arguments, arguments);
    }
    ~Formatter() { va_end(m_arguments); }

    std::string Run() {
        while (!m_rest.empty()) {
            if (Skip("%")) {
                Convert();
            } else {
                m_result += Take();
            }
        }
        // The result is moved out, so a Formatter runs once.
        return std::move(m_result);
    }

private:
    enum class Size { kDefault, kShort, kLong, kLongLong };

    char Take() {
        const char character = m_rest.front();
        m_rest.remove_prefix(1);
        return character;
    }

    bool Skip(std::string_view prefix) {
        if (!m_rest.starts_with(prefix)) return false;
        m_rest.remove_prefix(prefix.size());
        return true;
    }

    // The flags, width and precision, with every '*' replaced by its argument.
    std::string ReadLayout() {
        std::string layout = "%";
        while (!m_rest.empty() && std::strchr("-+ #.*0123456789", m_rest.front())) {
            if (!Skip("*")) {
                layout += Take();
            } else if (const int value = va_arg(m_arguments, int);
                       value < 0 && layout.ends_with('.')) {
                // A negative precision counts as none: "%.*f" with -1 becomes "%f", so the point
                // has to go too.
                layout.pop_back();
            } else {
                // A negative width needs no case of its own: "%*d" with -5 becomes "%-5d", which
                // aligns to the left.
                layout += std::to_string(value);
            }
        }
        return layout;
    }

    Size ReadSize() {
        // The longer prefixes are tried first; otherwise "lld" would be taken as size "l" with the
        // conversion 'l'.
        if (Skip("I64") || Skip("ll")) return Size::kLongLong;
        if (Skip("l") || Skip("z")) return Size::kLong;
        if (Skip("h")) return Size::kShort;
        if (m_rest.find_first_of("FLN") == 0) Take();
        return Size::kDefault;
    }

    void Convert() {
        const std::string layout = ReadLayout();
        const Size size = ReadSize();
        // A format that ends inside a conversion prints nothing for it.
        if (m_rest.empty()) return;

        const char conversion = Take();
        if (std::strchr("diouxX", conversion)) {
            AppendInteger(layout, size, conversion);
        } else if (std::strchr("eEfgG", conversion)) {
            Append(layout + conversion, va_arg(m_arguments, double));
        } else if (std::strchr("cCsS", conversion)) {
            const bool capital = conversion == 'C' || conversion == 'S';
            // "%S" and "%ls" are wide, "%hS" and "%hs" narrow.
            const bool wide = size == Size::kLong || (capital && size != Size::kShort);
            const bool single = conversion == 'c' || conversion == 'C';
            single ? AppendCharacter(layout, wide) : AppendText(layout, wide);
        } else if (conversion == 'p') {
            Append(layout + conversion, va_arg(m_arguments, void*));
        } else if (conversion == 'n') {
            // Taking the pointer keeps the later conversions in step with their arguments.
            va_arg(m_arguments, void*);
        } else {
            // Turns "%%" into "%". Any other letter is printed likewise, without its layout, and
            // takes no argument of its own.
            m_result += conversion;
        }
    }

    void AppendInteger(const std::string& layout, Size size, char conversion) {
        switch (size) {
        case Size::kLongLong:
            return Append(layout + "ll" + conversion, va_arg(m_arguments, long long));
        case Size::kLong:
            return Append(layout + 'l' + conversion, va_arg(m_arguments, long));
        case Size::kShort:
            // A short is promoted to int when it is passed, so it must be fetched as one.
            return Append(layout + 'h' + conversion, va_arg(m_arguments, int));
        case Size::kDefault:
            return Append(layout + conversion, va_arg(m_arguments, int));
        }
    }

    void AppendCharacter(const std::string& layout, bool wide) {
        const auto code = static_cast<char16_t>(va_arg(m_arguments, int));
        Append(layout + 'c', wide ? Utf16ToCp1252({&code, 1}).front() : static_cast<char>(code));
    }

    void AppendText(const std::string& layout, bool wide) {
        const void* text = va_arg(m_arguments, const void*);
        if (!text) {
            Append(layout + 's', "(null)");
        } else if (wide) {
            Append(layout + 's', Utf16ToCp1252(static_cast<const char16_t*>(text)).c_str());
        } else {
            Append(layout + 's', static_cast<const char*>(text));
        }
    }

    template <typename Value>
    void Append(const std::string& format, Value value) {
        m_result += StringPrintf(format.c_str(), value);
    }

    std::string_view m_rest;
    va_list m_arguments;
    std::string m_result;
};

}  // namespace

std::string PrintfV(const char* format, va_list arguments) {
    return Formatter(format ? format : "", arguments).Run();
}

}  // namespace kest
