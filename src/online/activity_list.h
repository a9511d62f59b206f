#pragma once

#include <cstdint>
#include <span>

namespace kest {

/// A row of the list of outdoor activities by which shared documents are filed.
struct CActivity {
    bool IsHeading() const { return id == 0; }

    uint16_t category;
    uint16_t id;
    const char* text;
};

using CActivityList = std::span<const CActivity>;

/// Each category's heading, followed by its activities.
CActivityList GetActivityList();

}  // namespace kest
