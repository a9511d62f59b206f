#pragma once

#include <algorithm>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/x_fixed_alloc.h"
#include "core/x_object.h"
#include "core/x_string.h"

namespace kest {

/// The hashes decide the order in which maps are serialised, so they must not change.
uint32_t XHashKey(const char* key);
uint32_t XHashKey(const char16_t* key);
uint32_t XHashKey(const void* key);

/// The hash map behind the four map classes below. It iterates by bucket, and within a bucket from
/// the newest entry to the oldest. Pointers held as values are not owned.
template <typename Key, typename Value>
class XMap : public XObject {
    struct Association {
        Association* next;
        uint32_t bucket;
        Key key;
        Value value;
    };

public:
    using KeyArgument = std::conditional_t<std::is_same_v<Key, XString>, const char*, Key>;
    /// Valid until its entry is removed; null is "no position".
    using Position = const Association*;

    explicit XMap(int blockSize = 10) : m_pool(sizeof(Association), blockSize) {}
    ~XMap() override { RemoveAll(); }

    int GetCount() const { return m_count; }

    /// Sets the number of buckets, 17 at first. Entries already in the map are kept.
    void InitHashTable(uint32_t size, bool allocateNow = true) {
        m_tableSize = std::max(size, 1u);
        const bool needed = allocateNow || m_count > 0;
        for (Association* chain : std::exchange(m_table, Table(needed ? m_tableSize : 0))) {
            while (chain) Link(std::exchange(chain, chain->next));
        }
    }

    bool Lookup(KeyArgument key, Value& value) const {
        const Association* found = Find(key);
        if (found) value = found->value;
        return found;
    }

    /// Gives the map's own copy of the key.
    bool LookupKey(KeyArgument key, KeyArgument& storedKey) const {
        const Association* found = Find(key);
        if (found) storedKey = found->key;
        return found;
    }

    /// Null or empty when the key is absent.
    Value GetValueAt(KeyArgument key) const {
        const Association* found = Find(key);
        return found ? found->value : Value();
    }

    /// Adds the key, with a null or empty value, when it is absent.
    Value& operator[](KeyArgument key) {
        if (Association* found = Find(key)) return found->value;
        m_table.resize(m_tableSize);
        auto* added = new (m_pool.Alloc()) Association{nullptr, 0, key, Value()};
        Link(added);
        ++m_count;
        return added->value;
    }

    void SetAt(KeyArgument key, Value value) { (*this)[key] = std::move(value); }

    bool RemoveKey(KeyArgument key) {
        Association* found = Find(key);
        if (!found) return false;
        Association** link = &m_table[found->bucket];
        while (*link != found) link = &(*link)->next;
        *link = found->next;
        found->~Association();
        m_pool.Free(found);
        if (--m_count == 0) RemoveAll();
        return true;
    }

    void RemoveAll() {
        for (Association* chain : std::exchange(m_table, Table())) {
            while (chain) std::exchange(chain, chain->next)->~Association();
        }
        m_count = 0;
        m_pool.FreeAll();
    }

    Position GetStartPosition() const { return FirstFrom(0); }

    /// Gives the entry at `position` and moves it on, to null after the last.
    void GetNextAssoc(Position& position, Key& key, Value& value) const {
        key = position->key;
        value = position->value;
        position = position->next ? position->next : FirstFrom(position->bucket + 1);
    }

private:
    using Table = std::vector<Association*>;

    uint32_t BucketOf(KeyArgument key) const { return XHashKey(key) % m_tableSize; }

    Association* Find(KeyArgument key) const {
        Association* entry = m_table.empty() ? nullptr : m_table[BucketOf(key)];
        while (entry && entry->key != key) entry = entry->next;
        return entry;
    }

    void Link(Association* entry) {
        entry->bucket = BucketOf(entry->key);
        entry->next = std::exchange(m_table[entry->bucket], entry);
    }

    Position FirstFrom(uint32_t bucket) const {
        while (bucket < m_table.size() && !m_table[bucket]) ++bucket;
        return bucket < m_table.size() ? m_table[bucket] : nullptr;
    }

    Table m_table;  ///< Empty until the first entry needs it.
    uint32_t m_tableSize = 17;
    int m_count = 0;
    XElementPool m_pool;
};

// In an archive a map is its count and its pairs in iteration order; loading adds them.

class XMapPtrToPtr : public XMap<const void*, void*> {
public:
    static const XRuntimeClass kClass;
    using XMap::XMap;
    const XRuntimeClass* GetRuntimeClass() const override { return &kClass; }
};

class XMapStringToPtr : public XMap<XString, void*> {
public:
    static const XRuntimeClass kClass;
    using XMap::XMap;
    const XRuntimeClass* GetRuntimeClass() const override { return &kClass; }
};

class XMapStringToOb : public XMap<XString, XObject*> {
public:
    static const XRuntimeClass kClass;
    using XMap::XMap;
    const XRuntimeClass* GetRuntimeClass() const override { return &kClass; }
    void Serialize(XArchive& archive) override;
};

class XMapStringToString : public XMap<XString, XString> {
public:
    static const XRuntimeClass kClass;
    using XMap::XMap;
    const XRuntimeClass* GetRuntimeClass() const override { return &kClass; }
    void Serialize(XArchive& archive) override;
};

}  // namespace kest
