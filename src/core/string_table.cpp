/*
 * Looks up fixed message texts by number and copies them into C buffers. XFindString searches the
 * table that XGetResourceHandle gives, and XLoadString hands the text it finds to XCopyText, which
 * cuts it and adds the NUL. The table is constant and its texts are literals, so a view of one
 * stays valid for the whole run and lookups need no lock.
 */
#include "core/string_table.h"

#include <algorithm>

namespace kest {
namespace {

// A cause's id is its base plus the cause: archive cause 5 has 61872 + 5 = 61877. File causes can
// use 0 to 15 before they run into the archive ids.
constexpr XStringResource kStrings[] = {
    {kUnnamedFileTextId, "an unnamed file"},
    {kNotSupportedTextId, "An unsupported operation was attempted."},
    {kOutOfMemoryTextId, "Out of memory."},

    {kFileCauseTextId + 0, "No error occurred."},
    {kFileCauseTextId + 1, "An unknown error occurred while accessing %1."},
    {kFileCauseTextId + 2, "%1 was not found."},
    {kFileCauseTextId + 3, "%1 contains an invalid path."},
    {kFileCauseTextId + 4, "%1 could not be opened because there are too many open files."},
    {kFileCauseTextId + 5, "Access to %1 was denied."},
    {kFileCauseTextId + 6, "An invalid file handle was associated with %1."},
    {kFileCauseTextId + 7, "%1 could not be removed because it is the current directory."},
    {kFileCauseTextId + 8, "%1 could not be created because the directory is full."},
    {kFileCauseTextId + 9, "Seek failed on %1"},
    {kFileCauseTextId + 10, "A hardware I/O error was reported while accessing %1."},
    {kFileCauseTextId + 11, "A sharing violation occurred while accessing %1."},
    {kFileCauseTextId + 12, "A locking violation occurred while accessing %1."},
    {kFileCauseTextId + 13, "Disk full while accessing %1."},
    {kFileCauseTextId + 14, "An attempt was made to access %1 past its end."},

    {kArchiveCauseTextId + 0, "No error occurred."},
    {kArchiveCauseTextId + 1, "An unknown error occurred while accessing %1."},
    {kArchiveCauseTextId + 2, "An attempt was made to write to the reading %1."},
    {kArchiveCauseTextId + 3, "An attempt was made to access %1 past its end."},
    {kArchiveCauseTextId + 4, "An attempt was made to read from the writing %1."},
    {kArchiveCauseTextId + 5, "%1 has a bad format."},
    {kArchiveCauseTextId + 6, "%1 contained an unexpected object."},
    {kArchiveCauseTextId + 7, "%1 contains an incorrect schema."},
};

}  // namespace

std::span<const XStringResource> XGetResourceHandle() { return kStrings; }

std::string_view XFindString(uint32_t id) {
    const auto table = XGetResourceHandle();
    // Goes through the table from the front, so the entries need not be sorted; of two with the
    // same id the first would win.
    const auto entry = std::ranges::find(table, id, &XStringResource::id);
    return entry == table.end() ? std::string_view() : entry->text;
}

int XLoadString(uint32_t id, char* buffer, int size) {
    return XCopyText(XFindString(id), buffer, size);
}

int XCopyText(std::string_view text, char* buffer, int size) {
    // Without room for the NUL nothing is written.
    if (!buffer || size <= 0) return 0;
    // With size 5, "Out of memory." is stored as "Out " and a NUL, and the result is 4.
    const size_t count = text.copy(buffer, size - 1);
    buffer[count] = '\0';
    return static_cast<int>(count);
}

}  // namespace kest
