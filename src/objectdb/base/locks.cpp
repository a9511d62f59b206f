#include "objectdb/base/locks.h"

namespace kest::orbisdb {

hlvCCritSec::hlvCCritSec(bool initialize) {
    if (initialize) Initialize();
}

bool hlvCCritSec::Initialize() {
    if (m_mutex) return false;
    m_mutex.emplace();
    return true;
}

bool hlvCCritSec::Delete() {
    if (!m_mutex) return false;
    m_mutex.reset();
    return true;
}

bool hlvCCritSec::Lock(int32_t) {
    if (m_mutex) m_mutex->lock();
    return m_mutex.has_value();
}

bool hlvCCritSec::Unlock() {
    if (m_mutex) m_mutex->unlock();
    return m_mutex.has_value();
}

bool hlvCSpinLock::Lock(int32_t) {
    for (;;) {
        std::thread::id nobody;
        if (m_owner.compare_exchange_weak(nobody, std::this_thread::get_id())) return true;
        std::this_thread::yield();
    }
}

bool hlvCSpinLock::Unlock() {
    std::thread::id caller = std::this_thread::get_id();
    m_owner.compare_exchange_strong(caller, std::thread::id());
    return true;
}

hlvCAutoLock::hlvCAutoLock(hlvCSyncObject* lock, bool lockNow) : m_lock(lock) {
    if (lockNow) Lock();
}

bool hlvCAutoLock::Lock(int32_t timeoutMs) {
    if (m_locked) return false;
    m_locked = m_lock->Lock(timeoutMs);
    return m_locked;
}

bool hlvCAutoLock::Unlock() {
    if (m_locked && m_lock->Unlock()) m_locked = false;
    return !m_locked;
}

}  // namespace kest::orbisdb
