#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kest {

constexpr uint32_t kUnnamedFileTextId = 61446;
constexpr uint32_t kNotSupportedTextId = 61473;
constexpr uint32_t kOutOfMemoryTextId = 61475;
/// The text of an exception's cause has the id of its class plus the cause.
constexpr uint32_t kFileCauseTextId = 61856;
constexpr uint32_t kArchiveCauseTextId = 61872;

struct XStringResource {
    uint32_t id;
    std::string_view text;
};

/// The string table, which is compiled in and the same for all programs.
std::span<const XStringResource> XGetResourceHandle();

/// The text with that id; empty when there is none.
std::string_view XFindString(uint32_t id);

/// Copies the text, cut to `size` characters with the NUL, and returns the number copied.
/// An unknown id stores an empty text.
int XLoadString(uint32_t id, char* buffer, int size);

/// Copies as much of `text` as fits into `size` characters with the NUL; returns the number copied.
int XCopyText(std::string_view text, char* buffer, int size);

}  // namespace kest
