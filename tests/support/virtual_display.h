#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace kest::test {

/// An X server of this process's own (Xvfb, 1920 x 1200, no window manager), named in DISPLAY
/// while the object lives; the display named before is named again afterwards. Focus, pointer and
/// clipboard are thus shared with no other test.
class VirtualDisplay {
public:
    /// Returns once the server accepts connections; throws std::runtime_error if it cannot start.
    /// `options` go to the server too, such as {"-extension", "GLX"} to leave that out.
    explicit VirtualDisplay(const std::vector<std::string>& options = {});
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

private:
    pid_t m_server = -1;
    std::string m_previous;
};

}  // namespace kest::test
