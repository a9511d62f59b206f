#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>

#include "core/x_object.h"
#include "core/x_string.h"

namespace kest {

/// The growable array behind the seven array classes below. New elements are zero or empty.
/// Indexes are not checked. Pointers held as elements are not owned.
template <typename Element>
class XArray : public XObject {
public:
    static constexpr int kKeepGrowBy = -1;

    int GetSize() const { return m_size; }
    int GetUpperBound() const { return m_size - 1; }
    int GetCapacity() const { return m_capacity; }
    Element* GetData() { return m_data.get(); }
    const Element* GetData() const { return m_data.get(); }
    const Element* begin() const { return GetData(); }
    const Element* end() const { return GetData() + m_size; }

    Element GetAt(int index) const { return m_data[index]; }
    void SetAt(int index, Element element) { m_data[index] = std::move(element); }

    /// A size of 0 frees the block. `growBy` is the number of elements by which a full block
    /// grows from now on; 0 stands for an eighth of the size, at least 4 and at most 1024.
    void SetSize(int size, int growBy = kKeepGrowBy) {
        if (growBy != kKeepGrowBy) m_growBy = growBy;
        size = std::max(size, 0);
        if (size == 0 || !m_data) {
            Reallocate(size);
        } else if (size > m_capacity) {
            const int increment = m_growBy > 0 ? m_growBy : std::clamp(m_size / 8, 4, 1024);
            Reallocate(std::max(size, m_capacity + increment));
        }
        for (int i = size; i < std::min(m_size, m_capacity); ++i) m_data[i] = Element();
        m_size = size;
    }

    void RemoveAll() { SetSize(0); }

    void FreeExtra() {
        if (m_size != m_capacity) Reallocate(m_size);
    }

    void SetAtGrow(int index, Element element) {
        if (index >= m_size) SetSize(index + 1);
        SetAt(index, std::move(element));
    }

    /// Returns the index of the new element.
    int Add(Element element) {
        SetAtGrow(m_size, std::move(element));
        return m_size - 1;
    }

    /// Returns the index of the first new element.
    int Append(const XArray& other) {
        const int start = m_size;
        const int count = other.m_size;
        SetSize(start + count);
        std::copy_n(other.GetData(), count, GetData() + start);
        return start;
    }

    void Copy(const XArray& other) {
        if (this == &other) return;
        SetSize(other.m_size);
        std::ranges::copy(other, GetData());
    }

    /// An index beyond the end grows the array up to it.
    void InsertAt(int index, Element element, int count = 1) {
        if (count <= 0) return;
        const int before = m_size;
        SetSize(std::max(index, before) + count);
        if (index < before)
            std::move_backward(GetData() + index, GetData() + before, GetData() + m_size);
        std::fill_n(GetData() + index, count, element);
    }

    /// `other` must be another array than this one.
    void InsertAt(int index, const XArray& other) {
        if (other.m_size == 0) return;
        InsertAt(index, Element(), other.m_size);
        std::ranges::copy(other, GetData() + index);
    }

    void RemoveAt(int index, int count = 1) {
        std::move(GetData() + index + count, GetData() + m_size, GetData() + index);
        for (; count > 0; --count) m_data[--m_size] = Element();
    }

private:
    void Reallocate(int capacity) {
        auto data = capacity > 0 ? std::make_unique<Element[]>(capacity) : nullptr;
        std::move(GetData(), GetData() + std::min(m_size, capacity), data.get());
        m_data = std::move(data);
        m_capacity = capacity;
    }

    std::unique_ptr<Element[]> m_data;  ///< The slots beyond the size are always zero or empty.
    int m_size = 0;
    int m_capacity = 0;
    int m_growBy = 0;
};

// In an archive an array is its count and its elements; loading replaces the contents.

class XByteArray : public XArray<uint8_t> {
public:
    static const XRuntimeClass kClass;
    const XRuntimeClass* GetRuntimeClass() const override { return &kClass; }
    void Serialize(XArchive& archive) override;
};

class XWordArray : public XArray<uint16_t> {
public:
    static const XRuntimeClass kClass;
    const XRuntimeClass* GetRuntimeClass() const override { return &kClass; }
    void Serialize(XArchive& archive) override;
};

class XDWordArray : public XArray<uint32_t> {
public:
    static const XRuntimeClass kClass;
    const XRuntimeClass* GetRuntimeClass() const override { return &kClass; }
    void Serialize(XArchive& archive) override;
};

class XUIntArray : public XArray<unsigned> {
public:
    static const XRuntimeClass kClass;
    const XRuntimeClass* GetRuntimeClass() const override { return &kClass; }
};

class XPtrArray : public XArray<void*> {
public:
    static const XRuntimeClass kClass;
    const XRuntimeClass* GetRuntimeClass() const override { return &kClass; }
};

class XObArray : public XArray<XObject*> {
public:
    static const XRuntimeClass kClass;
    const XRuntimeClass* GetRuntimeClass() const override { return &kClass; }
    void Serialize(XArchive& archive) override;
};

class XStringArray : public XArray<XString> {
public:
    static const XRuntimeClass kClass;
    const XRuntimeClass* GetRuntimeClass() const override { return &kClass; }
    void Serialize(XArchive& archive) override;
};

}  // namespace kest
