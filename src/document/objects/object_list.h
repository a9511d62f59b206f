#pragma once

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "document/document_observer.h"

namespace kest {

/// Owns map objects, or folders, in the order they were added. Iterating gives plain pointers;
/// do not add or delete meanwhile. Every deletion is announced to the document's observers first.
template <typename T>
class CObjectList {
public:
    CObjectList() = default;
    CObjectList(const CObjectList&) = delete;
    CObjectList& operator=(const CObjectList&) = delete;
    ~CObjectList() { DeleteAll(); }

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }
    size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    T* operator[](size_t index) const { return m_items[index]; }
    T* front() const { return m_items.front(); }
    T* back() const { return m_items.back(); }
    bool Contains(const T* item) const { return std::ranges::find(m_items, item) != end(); }

    T* Add(std::unique_ptr<T> item) { return Insert(size(), std::move(item)); }
    T* Insert(size_t index, std::unique_ptr<T> item) {
        m_items.insert(begin() + index, item.get());
        return item.release();
    }
    template <typename... Args>
    T* Emplace(Args&&... args) {
        return Add(std::make_unique<T>(std::forward<Args>(args)...));
    }

    /// Moves everything from `other` to the end of this list.
    void Splice(CObjectList& other) {
        m_items.insert(end(), other.begin(), other.end());
        other.m_items.clear();
    }

    /// Hands `item` over alive, to be put elsewhere. Null when it is not in this list.
    std::unique_ptr<T> Take(const T* item) {
        const auto found = std::ranges::find(m_items, item);
        if (found == m_items.end()) return nullptr;
        std::unique_ptr<T> taken(*found);
        m_items.erase(found);
        return taken;
    }

    /// False when `item` is not in this list.
    bool Delete(const T* item) {
        const std::unique_ptr<T> taken = Take(item);
        if (taken) AnnounceDeletion(*taken);
        return taken != nullptr;
    }

    /// Asks `doomed` once about each item, in order, and returns how many it deleted.
    template <typename Predicate>
    size_t DeleteIf(Predicate doomed) {
        std::vector<T*> kept;
        std::vector<std::unique_ptr<T>> gone;
        for (T* item : m_items) {
            if (doomed(item)) {
                gone.emplace_back(item);
            } else {
                kept.push_back(item);
            }
        }
        m_items = std::move(kept);
        for (const auto& item : gone) AnnounceDeletion(*item);
        return gone.size();
    }

    /// The same as DeleteIf for every item, without a list of the doomed ones.
    void DeleteAll() {
        const std::vector<T*> gone = std::exchange(m_items, {});
        for (T* item : gone) AnnounceDeletion(*item);
        for (T* item : gone) delete item;
    }

    /// Room for `count` more items, so that a large read grows the list once.
    void Reserve(size_t count) { m_items.reserve(m_items.size() + count); }

private:
    std::vector<T*> m_items;
};

}  // namespace kest
