#pragma once

#include <atomic>
#include <concepts>
#include <cstdint>
#include <utility>

namespace kest::orbisdb {

/// The reference-counted base of every object of the library. Objects live on the heap, start
/// with a count of 0 and go into an hlvCOdbObjectPtr at once.
///
/// Throughout the library a `T**` parameter receives a pointer that carries one reference for the
/// caller, and a plain `T*`, whether argument or result, is borrowed. Counts may change on any
/// thread; everything else about an object belongs to one thread at a time.
class hlvCOdbObject {
public:
    hlvCOdbObject() = default;
    hlvCOdbObject(const hlvCOdbObject&) = delete;
    hlvCOdbObject& operator=(const hlvCOdbObject&) = delete;
    virtual ~hlvCOdbObject() = default;

    /// Both return the new count. The last release runs FinalRelease and destroys the object.
    virtual uint32_t _AddRef();
    virtual uint32_t _Release();

    /// The table id of a record; 0 for everything else.
    virtual int32_t GetObjectType() const { return 0; }
    virtual uint32_t GetRefCount() const { return static_cast<uint32_t>(m_refCount.load()); }

protected:
    /// Runs after the last release, while the whole object is still intact.
    virtual void FinalRelease() {}

private:
    std::atomic<int32_t> m_refCount = 0;
};

/// Holds one reference to a T, or nothing.
template <typename T>
class hlvCOdbObjectPtr {
public:
    hlvCOdbObjectPtr() = default;
    hlvCOdbObjectPtr(T* object) : m_object(object) {
        if (m_object) m_object->_AddRef();
    }
    hlvCOdbObjectPtr(const hlvCOdbObjectPtr& other) : hlvCOdbObjectPtr(other.m_object) {}
    hlvCOdbObjectPtr(hlvCOdbObjectPtr&& other) noexcept : m_object(other.Detach()) {}
    template <typename U>
    requires std::convertible_to<U*, T*> hlvCOdbObjectPtr(const hlvCOdbObjectPtr<U>& other)
        : hlvCOdbObjectPtr(other.Get()) {}
    ~hlvCOdbObjectPtr() { Release(); }

    hlvCOdbObjectPtr& operator=(hlvCOdbObjectPtr other) noexcept {
        std::swap(m_object, other.m_object);
        return *this;
    }

    T* Get() const { return m_object; }
    operator T*() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }

    /// For an out parameter. Lets go of what is held first, so `p->Next(&p)` is an error.
    T** operator&() {
        Release();
        return &m_object;
    }

    void Release() {
        if (T* object = Detach()) object->_Release();
    }
    /// Hands the reference over to the caller.
    [[nodiscard]] T* Detach() { return std::exchange(m_object, nullptr); }
    /// Fills an out parameter with a new reference, or with null.
    template <typename Base>
    void CopyTo(Base** out) const {
        *out = hlvCOdbObjectPtr(*this).Detach();
    }

private:
    T* m_object = nullptr;
};

template <typename T, typename... Args>
hlvCOdbObjectPtr<T> MakeObject(Args&&... args) {
    return new T(std::forward<Args>(args)...);
}

/// Fills an out parameter with a new reference to `object`, or with null.
template <typename T, typename Base>
void HandOut(T* object, Base** out) {
    hlvCOdbObjectPtr<T>(object).CopyTo(out);
}

}  // namespace kest::orbisdb
