#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>

namespace kest::orbisdb {

constexpr int32_t kWaitForever = -1;

class hlvCSyncObject {
public:
    virtual ~hlvCSyncObject() = default;

    /// The library's own locks wait as long as it takes, whatever the time-out.
    virtual bool Lock(int32_t timeoutMs = kWaitForever) = 0;
    virtual bool Unlock() = 0;
};

/// A re-entrant lock that refuses every call until it is initialised.
class hlvCCritSec : public hlvCSyncObject {
public:
    explicit hlvCCritSec(bool initialize = true);

    bool Initialize();
    bool Delete();
    bool Lock(int32_t timeoutMs = kWaitForever) override;
    bool Unlock() override;

private:
    std::optional<std::recursive_mutex> m_mutex;
};

/// A lock for very short sections. Not re-entrant; only its holder can unlock it.
class hlvCSpinLock : public hlvCSyncObject {
public:
    bool Lock(int32_t timeoutMs = kWaitForever) override;
    bool Unlock() override;

private:
    std::atomic<std::thread::id> m_owner;
};

/// Holds a lock at most once and releases it at the end of the scope.
class hlvCAutoLock {
public:
    explicit hlvCAutoLock(hlvCSyncObject* lock, bool lockNow = true);
    hlvCAutoLock(const hlvCAutoLock&) = delete;
    hlvCAutoLock& operator=(const hlvCAutoLock&) = delete;
    ~hlvCAutoLock() { Unlock(); }

    bool Lock(int32_t timeoutMs = kWaitForever);
    bool Unlock();

private:
    hlvCSyncObject* m_lock;
    bool m_locked = false;
};

}  // namespace kest::orbisdb
