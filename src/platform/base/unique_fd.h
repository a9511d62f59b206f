/*
 * Moving takes the number out of the source and leaves -1 there, so one object at a time closes
 * the descriptor.
 */
#pragma once

#include <unistd.h>

#include <utility>

namespace kest {

/// Owns a file descriptor and closes it.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : m_fd(fd) {}
    UniqueFd(UniqueFd&& other) noexcept : m_fd(other.Release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept {
        // Releasing first makes a self-move harmless: m_fd is already -1 when Reset looks, so
        // nothing is closed.
        Reset(other.Release());
        return *this;
    }
    ~UniqueFd() { Reset(); }

    explicit operator bool() const { return m_fd >= 0; }
    int Get() const { return m_fd; }
    int Release() { return std::exchange(m_fd, -1); }
    void Reset(int fd = -1) {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd = -1;
};

}  // namespace kest
