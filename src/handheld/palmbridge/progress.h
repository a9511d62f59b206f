#pragma once

#include <cstddef>

namespace kest::palmbridge {

/// Where long work reports, and learns that the user has cancelled it.
class Progress {
public:
    virtual void SetRange(size_t steps) = 0;
    /// One more step is done. True when the user has pressed Cancel since the last one.
    virtual bool Step() = 0;

protected:
    ~Progress() = default;
};

}  // namespace kest::palmbridge
