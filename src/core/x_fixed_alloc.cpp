/*
 * Carves elements of one size out of larger heap blocks and reuses them last in, first out. Blocks
 * are chained through m_blocks, and free elements through a link stored in their own memory.
 * XFixedAlloc does the same under a mutex.
 */
#include "core/x_fixed_alloc.h"

#include <algorithm>
#include <new>
#include <utility>

namespace kest {
namespace {

// A free element holds a link, so every element must be able to.
size_t RoundUpToPointers(size_t size) {
    // With 8-byte pointers, 20 becomes 24 and 0 becomes 8.
    return std::max<size_t>((size + sizeof(void*) - 1) / sizeof(void*), 1) * sizeof(void*);
}

}  // namespace

XPlex* XPlex::Create(XPlex*& head, size_t count, size_t elementSize) {
    return head = new (::operator new(sizeof(XPlex) + count * elementSize)) XPlex{head};
}

void XPlex::FreeDataChain() {
    // The link is read before its block is deleted.
    for (XPlex* block = this; block;) ::operator delete(std::exchange(block, block->next));
}

XElementPool::XElementPool(size_t elementSize, int elementsPerBlock)
    : m_elementSize(RoundUpToPointers(elementSize)),
      m_elementsPerBlock(std::max(elementsPerBlock, 1)) {}

void* XElementPool::Alloc() {
    if (!m_freeList) {
        auto* space = static_cast<std::byte*>(
            XPlex::Create(m_blocks, m_elementsPerBlock, m_elementSize)->data());
        // Freeing from the top down leaves the lowest element first in the free list.
        for (size_t i = m_elementsPerBlock; i-- > 0;) Free(space + i * m_elementSize);
    }
    return std::exchange(m_freeList, m_freeList->next);
}

void XElementPool::Free(void* element) {
    if (element) m_freeList = new (element) FreeElement{m_freeList};
}

void XElementPool::FreeAll() {
    if (m_blocks) m_blocks->FreeDataChain();
    m_blocks = nullptr;
    // The free elements lay inside the released blocks, so this list must go too.
    m_freeList = nullptr;
}

void* XFixedAlloc::Alloc() {
    const std::lock_guard lock(m_mutex);
    return m_pool.Alloc();
}

void XFixedAlloc::Free(void* element) {
    const std::lock_guard lock(m_mutex);
    m_pool.Free(element);
}

void XFixedAlloc::FreeAll() {
    const std::lock_guard lock(m_mutex);
    m_pool.FreeAll();
}

}  // namespace kest
