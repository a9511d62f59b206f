/*
 * Translates image error numbers into fixed names by searching one constant table from the top.
 */
#include "geo/image_error_name.h"

namespace kest {
namespace {

// The numbers have gaps, such as -7 and -13, so a code cannot serve as an index into the table.
// The order of the rows does not affect the result as long as no code appears twice; with a
// duplicate, the first row would win.
constexpr struct {
    int code;
    const char* name;
} kErrorNames[] = {
    {0, "NO_ERROR"},
    {-1, "BAD_RANGE"},
    {-2, "NO_DIG"},
    {-3, "BAD_DSK"},
    {-4, "BAD_OPN"},
    {-5, "BAD_FAC"},
    {-6, "BAD_TIFF"},
    {-8, "BAD_BPS"},
    {-9, "BAD_CMP"},
    {-10, "BAD_CRT"},
    {-11, "BAD_FTPE"},
    {-12, "BAD_DIB"},
    {-14, "BAD_MEM"},
    {-16, "BAD_PCX"},
    {-17, "BAD_GIF"},
    {-18, "PRT_ERR"},
    {-19, "SCAN_ERR"},
    {-25, "BAD_TGA"},
    {-26, "BAD_BPP"},
    {-27, "BAD_BMP"},
    {-33, "NO_DEV_DATA"},
    {-34, "TIMEOUT"},
    {-40, "BAD_LOCK"},
    {-41, "PRT_BUSY"},
    {-42, "BAD_IBUF"},
    {-44, "TOO_CPLX"},
    {-45, "SCAN_UNLOAD"},
    {-46, "SCAN_LIDUP"},
    {-47, "SCAN_NOPAPER"},
    {-48, "SCAN_NOADF"},
    {-49, "SCAN_NOTREADY"},
    {-50, "NOT_AVAIL"},
    {-51, "TIFF_NOPAGE"},
    {-52, "BAD_PTR"},
    {-53, "LZW_DISABLED"},
    {-54, "TWAIN_NOWND"},
    {-55, "TWAIN_NODSM"},
    {-56, "TWAIN_NODS"},
    {-57, "TWAIN_ERR"},
    {-58, "TWAIN_NOMATCH"},
    {-59, "TWAIN_BAD_DATATYPE"},
    {-60, "TWAIN_SCAN_CANCEL"},
    {-61, "TWAIN_BUSY"},
    {-62, "BAD_DATA"},
    {-63, "BAD_PNG"},
    {-64, "BAD_PNG_CMP"},
    {-65, "NO_ACK"},
    {-66, "TWAIN_NO_PAPER"},
    {-67, "TWAIN_STOP_SCAN"},
    {-68, "BAD_HANDLE"},
    {-69, "TIFF_MOTYPE"},
    {-70, "BAD_TN_SIZE"},
    {-71, "GIF_NOFRAME"},
    {-72, "BAD_DIGI_MEM"},
    {-73, "BAD_DIM"},
};

}  // namespace

// The result is never null. It points to a string literal, which lives as long as the program, so
// callers may keep the pointer and must not free it.
const char* GetImageErrorName(int code) {
    for (const auto& error : kErrorNames) {
        if (error.code == code) return error.name;
    }
    return "UNKNOWN_ERROR";
}

}  // namespace kest
