#pragma once

#include <stdexcept>

namespace kest {

/// Ends the reading of a file. It never leaves the document's own commands.
class ArchiveError : public std::runtime_error {
public:
    enum class Cause {
        /// Not a document at all, or one that cannot be converted.
        BadSchema,
        /// Cut short, or holding something impossible.
        Damaged,
    };

    explicit ArchiveError(Cause why = Cause::Damaged)
        : std::runtime_error("unreadable document"), cause(why) {}

    Cause cause;
};

}  // namespace kest
