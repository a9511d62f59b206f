#pragma once

#include <cstdint>
#include <utility>

namespace kest::storebridge {

/// Destroys itself when the last reference is released. The count starts at 0.
class hlvBCRefCount {
public:
    hlvBCRefCount() = default;
    hlvBCRefCount(const hlvBCRefCount&) = delete;
    hlvBCRefCount& operator=(const hlvBCRefCount&) = delete;

    hlvBCRefCount* AddRef() {
        ++m_references;
        return this;
    }
    void Release() {
        if (--m_references == 0) delete this;
    }

protected:
    virtual ~hlvBCRefCount() = default;

private:
    uint32_t m_references = 0;
};

/// Holds one reference.
template <class T>
class RefPtr {
public:
    RefPtr(T* object = nullptr) : m_object(object) {
        if (m_object) m_object->AddRef();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.m_object) {}
    RefPtr& operator=(RefPtr other) {
        std::swap(m_object, other.m_object);
        return *this;
    }
    ~RefPtr() {
        if (m_object) m_object->Release();
    }

    /// Passes the reference on to the caller.
    T* Detach() { return std::exchange(m_object, nullptr); }

    T* Get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }

private:
    T* m_object;
};

}  // namespace kest::storebridge
