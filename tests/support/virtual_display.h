#pragma once

#include <sys/types.h>

namespace kest::test {

/// An X server of this process's own (Xvfb, 1920 x 1200, no window manager), named in DISPLAY
/// while the object lives. Focus, pointer and clipboard are thus shared with no other test.
class VirtualDisplay {
public:
    /// Returns once the server accepts connections; throws std::runtime_error if it cannot start.
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

private:
    pid_t m_server = -1;
};

}  // namespace kest::test
