#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kest::filevault {

class IParseCallback {
public:
    /// Receives one item. False stops the parser.
    virtual bool OnFunction(std::u16string_view name, std::span<const uint16_t> columns) = 0;

protected:
    ~IParseCallback() = default;
};

/// Parses a list of column functions such as "bbox(2,3);distance(2,3)". An item has at most four
/// columns, each at most 4. The parser stops silently at the first error; earlier items stand.
void ParseColumnFunctions(std::u16string_view text, IParseCallback& callback);

}  // namespace kest::filevault
