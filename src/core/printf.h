#pragma once

#include <cstdarg>
#include <string>

namespace kest {

/// printf into a string of any length, always with the C locale's decimal point.
///
/// Besides the standard conversions: "I64" marks a 64-bit integer; %S, %C, %ls and %lc take
/// char16_t text, which comes out as Windows-1252; 'h' forces narrow text; 'F', 'L' and 'N' are
/// ignored. A null text prints as "(null)". %n takes its argument and writes nothing.
std::string PrintfV(const char* format, va_list arguments);

}  // namespace kest
