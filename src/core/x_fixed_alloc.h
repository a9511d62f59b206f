#pragma once

#include <cstddef>
#include <mutex>

namespace kest {

/// One block of a chain of blocks. The element space follows the link, so it is pointer-aligned.
struct XPlex {
    XPlex* next;

    /// Allocates a block for `count` elements and links it in front of `head`.
    static XPlex* Create(XPlex*& head, size_t count, size_t elementSize);
    void* data() { return this + 1; }
    /// Frees this block and all that follow it.
    void FreeDataChain();
};

/// Hands out raw elements of one size, carved from XPlex blocks and recycled through a free list.
/// Not synchronised; lists and maps keep their nodes in one.
class XElementPool {
public:
    XElementPool(size_t elementSize, int elementsPerBlock);
    XElementPool(const XElementPool&) = delete;
    XElementPool& operator=(const XElementPool&) = delete;
    ~XElementPool() { FreeAll(); }

    /// The element freed last, or else the lowest one of a new block.
    void* Alloc();
    /// Null is ignored.
    void Free(void* element);
    /// Gives all blocks back to the heap, including the elements still in use.
    void FreeAll();

private:
    struct FreeElement {
        FreeElement* next;
    };

    size_t m_elementSize;
    size_t m_elementsPerBlock;
    XPlex* m_blocks = nullptr;
    FreeElement* m_freeList = nullptr;
};

/// An XElementPool that several threads may use at once.
class XFixedAlloc {
public:
    explicit XFixedAlloc(size_t elementSize, int elementsPerBlock = 64)
        : m_pool(elementSize, elementsPerBlock) {}

    void* Alloc();
    void Free(void* element);
    void FreeAll();

private:
    std::mutex m_mutex;
    XElementPool m_pool;
};

}  // namespace kest
