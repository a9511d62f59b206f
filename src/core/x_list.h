#pragma once

#include <new>
#include <utility>

#include "core/x_fixed_alloc.h"
#include "core/x_object.h"
#include "core/x_string.h"

namespace kest {

/// The doubly linked list behind the three list classes below. Nodes come from blocks of
/// `blockSize`, all freed when the list becomes empty. Pointers held as values are not owned.
template <typename Value>
class XList : public XObject {
    struct Node {
        Node* next;
        Node* previous;
        Value value;
    };

public:
    /// Valid until its node is removed; null is "no position".
    using Position = Node*;

    explicit XList(int blockSize = 10) : m_pool(sizeof(Node), blockSize) {}
    ~XList() override { RemoveAll(); }

    int GetCount() const { return m_count; }
    Position GetHeadPosition() const { return m_head; }
    Position GetTailPosition() const { return m_tail; }

    /// These return the value at `position` and move it on, to null at the end.
    const Value& GetNext(Position& position) const {
        return std::exchange(position, position->next)->value;
    }
    const Value& GetPrev(Position& position) const {
        return std::exchange(position, position->previous)->value;
    }

    const Value& GetAt(Position position) const { return position->value; }
    void SetAt(Position position, Value value) { position->value = std::move(value); }

    Position AddHead(Value value) { return Link(nullptr, m_head, std::move(value)); }
    Position AddTail(Value value) { return Link(m_tail, nullptr, std::move(value)); }

    /// These add the values of `other` in their order.
    void AddHead(const XList& other) {
        Position position = other.m_tail;
        for (int left = other.m_count; left > 0; --left) AddHead(other.GetPrev(position));
    }
    void AddTail(const XList& other) {
        Position position = other.m_head;
        for (int left = other.m_count; left > 0; --left) AddTail(other.GetNext(position));
    }

    /// A null position stands for the head, and for the tail.
    Position InsertBefore(Position position, Value value) {
        if (!position) return AddHead(std::move(value));
        return Link(position->previous, position, std::move(value));
    }
    Position InsertAfter(Position position, Value value) {
        if (!position) return AddTail(std::move(value));
        return Link(position, position->next, std::move(value));
    }

    /// The list must not be empty.
    Value RemoveHead() { return Unlink(m_head); }
    Value RemoveTail() { return Unlink(m_tail); }
    void RemoveAt(Position position) { Unlink(position); }
    void RemoveAll() {
        while (m_head) Unlink(m_head);
    }

    /// Null for an index outside the list.
    Position FindIndex(int index) const {
        Position position = index >= 0 ? m_head : nullptr;
        for (; position && index > 0; --index) position = position->next;
        return position;
    }

    Position Find(const Value& value, Position startAfter = nullptr) const {
        Position position = startAfter ? startAfter->next : m_head;
        while (position && position->value != value) position = position->next;
        return position;
    }

private:
    Node* Link(Node* previous, Node* next, Value value) {
        Node* node = new (m_pool.Alloc()) Node{next, previous, std::move(value)};
        (previous ? previous->next : m_head) = node;
        (next ? next->previous : m_tail) = node;
        ++m_count;
        return node;
    }

    Value Unlink(Node* node) {
        (node->previous ? node->previous->next : m_head) = node->next;
        (node->next ? node->next->previous : m_tail) = node->previous;
        Value value = std::move(node->value);
        node->~Node();
        m_pool.Free(node);
        if (--m_count == 0) m_pool.FreeAll();
        return value;
    }

    Node* m_head = nullptr;
    Node* m_tail = nullptr;
    int m_count = 0;
    XElementPool m_pool;
};

// In an archive a list is its count and its values; loading adds them at the tail.

class XPtrList : public XList<void*> {
public:
    static const XRuntimeClass kClass;
    using XList::XList;
    const XRuntimeClass* GetRuntimeClass() const override { return &kClass; }
};

class XObList : public XList<XObject*> {
public:
    static const XRuntimeClass kClass;
    using XList::XList;
    const XRuntimeClass* GetRuntimeClass() const override { return &kClass; }
    void Serialize(XArchive& archive) override;
};

class XStringList : public XList<XString> {
public:
    static const XRuntimeClass kClass;
    using XList::XList;
    const XRuntimeClass* GetRuntimeClass() const override { return &kClass; }
    void Serialize(XArchive& archive) override;
};

}  // namespace kest
