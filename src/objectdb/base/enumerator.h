#pragma once

#include <memory>
#include <utility>

#include "objectdb/base/object.h"

namespace kest::orbisdb {

/// A position in a container, which must outlive the enumerator and not change meanwhile.
template <typename T, typename Container>
class hlvBCOdbEnum : public hlvCOdbObject {
public:
    explicit hlvBCOdbEnum(const Container& container)
        : m_container(container), m_current(container.begin()) {}

    void Reset() { m_current = m_container.begin(); }
    int32_t GetCount() const { return static_cast<int32_t>(m_container.size()); }

protected:
    /// The next element, or null at the end.
    const typename Container::value_type* Advance() {
        return m_current == m_container.end() ? nullptr : std::addressof(*m_current++);
    }

private:
    const Container& m_container;
    typename Container::const_iterator m_current;
};

/// Hands out copies of the elements.
template <typename T, typename Container>
class hlvCOdbEnum : public hlvBCOdbEnum<T, Container> {
public:
    using hlvBCOdbEnum<T, Container>::hlvBCOdbEnum;

    bool Next(T* value) {
        const auto* next = this->Advance();
        if (next) *value = *next;
        return next != nullptr;
    }
};

/// Hands out the objects of a container of hlvCOdbObjectPtr<T>, each with a new reference.
template <typename T, typename Container>
class hlvCOdbObjectEnum : public hlvBCOdbEnum<T, Container> {
public:
    using hlvBCOdbEnum<T, Container>::hlvBCOdbEnum;

    bool Next(T** object) {
        const auto* next = this->Advance();
        if (next) next->CopyTo(object);
        return next != nullptr;
    }
};

}  // namespace kest::orbisdb
