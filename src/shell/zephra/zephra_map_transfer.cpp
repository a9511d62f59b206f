/*
 * Puts one map on the handheld: it connects, asks the user about unknown space or an existing map,
 * compiles the area to a .ksq file, converts that to an .rmp file and sends it. The questions come
 * before the slow compilation, so a refusal costs little time. The free space found at the start
 * is passed on and compared once the size of the converted file is known. A scope guard
 * disconnects and removes the .ksq file on every way out.
 */
#include "shell/zephra/zephra_map_transfer.h"

#include <cstdint>
#include <optional>
#include <system_error>

#include "gps/zephra/zephra_driver.h"
#include "platform/base/clock.h"
#include "platform/base/scope_guard.h"
#include "platform/services/prompts.h"
#include "platform/services/qt_text.h"
#include "platform/services/status.h"
#include "views/compile/map_compiler.h"

namespace kest {
namespace {

using Result = MapTransferResult;

constexpr int kLongestName = 16;
// Kept free on the card beyond the map itself. A file of 5,000,000 bytes counts as 5000 + 100 =
// 5100, so it is refused with 5100 kilobytes free and sent with 5101.
constexpr int kSpareKilobytes = 100;
constexpr int kTransferSteps = 200;
constexpr Milliseconds kAfterRemoving(250);
constexpr Milliseconds kBeforeConfirming(500);

Result Error(const QString& text) { return {Result::kError, text}; }

/// False when there was nothing to remove.
bool Remove(const Path& file) {
    // The error code keeps this from throwing. A file that could not be removed also gives false.
    std::error_code ignored;
    return std::filesystem::remove(file, ignored);
}

Result ConvertAndSend(const Path& quad, const Path& container,
                      std::optional<int64_t> freeKilobytes) {
    const ScopedProgress progress("Transferring Map. Please Wait...", kTransferSteps);

    // The pause is needed only if an older map of that name was really removed.
    if (Remove(container)) SleepFor(kAfterRemoving);
    // An interrupted conversion leaves these, and the next one would refuse to work.
    for (const char* name : {"bmp2bit.ics", "bmp4bit.ics"}) Remove(container.parent_path() / name);
    if (ZephraExportKSQ(quad, container, progress.OwnsBand(), "KEST!", "VELLORA MAPS") < 0) {
        // Without a text from the driver the result is kNotConverted, which ReportZephraMap
        // explains; with one it is an ordinary error.
        return ZephraGetLastError().isEmpty() ? Result{Result::kNotConverted}
                                              : Error(ZephraGetLastError());
    }

    std::error_code unreadable;
    // If the size cannot be read this becomes -1, which counts as 0 kilobytes below and can never
    // equal the listed size.
    const int64_t size = std::filesystem::file_size(container, unreadable);
    // Skipped when the free space is unknown; the user has then already agreed to try.
    if (freeKilobytes && size / 1000 + kSpareKilobytes >= *freeKilobytes) {
        return Error(
            "Not enough space is available on the Zephra SD memory card.\n\nPlease select a "
            "smaller map area and try again.");
    }
    if (ZephraTransferRmp(container) < 0) return Error(ZephraGetLastError());

    SleepFor(kBeforeConfirming);
    uint32_t listedSize = 0;
    // Only an answer with another size casts doubt on the transfer. If the handheld cannot be
    // asked, the map counts as transferred.
    const bool differs =
        ZephraCheckSpace(container.filename(), &listedSize) >= 0 && listedSize != size;
    return {differs ? Result::kUnconfirmed : Result::kTransferred};
}

}  // namespace

QString CheckZephraMapName(const QString& name) {
    if (name.isEmpty()) return "Please enter a map name before exporting to the Zephra.";
    // A name of exactly 16 passes. The size counts UTF-16 units, so a character outside the basic
    // plane counts as two.
    if (name.size() > kLongestName) {
        return "Please choose a shorter map name before exporting to the Zephra.\n\nMaximum of 16 "
               "characters for the name.";
    }
    // The name becomes a file name here and on the handheld, whose search takes '*' and '?' as
    // patterns.
    constexpr QStringView kNotInFileNames = u"\\/:*?\"<>|";
    // Control characters such as a tab or a line break are refused as well.
    if (std::ranges::any_of(name, [&](QChar c) {
            return c.category() == QChar::Other_Control || kNotInFileNames.contains(c);
        })) {
        return "Please choose a map name without any of \\ / : * ? \" < > | before exporting to "
               "the Zephra.";
    }
    return {};
}

MapTransferResult TransferMapToZephra(CKestView& view, const CGeoRect& area, const QString& name,
                                      const Path& folder, std::optional<ScopedProgress>& progress) {
    const Path quad = folder / ToPath(name + ".ksq");
    const Path container = folder / ToPath(name + ".rmp");
    // Set before connecting, so it also runs after a failed connection. The .rmp file is left in
    // place.
    const ScopeGuard cleanUp([&] {
        Remove(quad);
        ZephraDisconnect();
    });

    const int connected = ZephraConnect();
    if (progress) progress->Step();
    if (connected < 0) return Error(ZephraGetLastError());
    uint32_t existingBytes = 0;
    std::optional<int64_t> freeKilobytes;
    // One call answers two questions: the result is the free space, and existingBytes the size of
    // a map that already has this file name.
    if (const int64_t space = ZephraCheckSpace(container.filename(), &existingBytes); space >= 0)
        freeKilobytes = space;
    if (!freeKilobytes &&
        !AskYesNo("KEST! was unable to determine the amount of available space on the "
                  "Zephra.\n\nDo you still want to try exporting this map?",
                  "Available Space on Zephra Unknown. Proceed Anyway?", Icon::Warning)) {
        return Error(ZephraGetLastError());
    }
    if (existingBytes > 0 &&
        !AskYesNo(
            "A map named '" + name +
                "' already exists on the Zephra.\n\nDo you want to replace it with this new one?",
            "Overwrite Existing Map on Zephra?", Icon::Warning)) {
        // No error text is set, so ExportToZephra reports the objects it sent, or an aborted
        // transfer if there were none.
        return {Result::kDeclined};
    }

    // Read before the reset, after which there is no progress left to ask. The status text
    // replaces the progress only if that was the outermost one.
    const bool ownsProgress = progress && progress->OwnsBand();
    progress.reset();
    std::optional<ScopedStatus> preparing;
    if (ownsProgress) preparing.emplace("Preparing Map. Please Wait...");
    if (!CompileGpsMap(view, area, name, quad)) return Error("Map Export Error");
    return ConvertAndSend(quad, container, freeKilobytes);
}

}  // namespace kest
