#include "objectdb/layout/db_layout.h"

#include <algorithm>
#include <cstdint>

#include "objectdb/base/stream_io.h"
#include "objectdb/layout/layout_version.h"

namespace kest::orbisdb {
namespace {

/// Stands where a file without a version has its table count.
constexpr uint32_t kVersionMarker = 0xFFFFFFFF;

template <typename T>
T* Lookup(const std::map<int32_t, T*>& items, int32_t id) {
    const auto found = items.find(id);
    return found == items.end() ? nullptr : found->second;
}

}  // namespace

bool hlvCDbLayout::Load(hlvCSeqStream* stream) {
    Clear();
    AddSystemTables();
    if (!LoadFile(stream)) {
        Clear();
        return false;
    }
    AddRootReferences();
    BuildReferenceGraph();
    return true;
}

bool hlvCDbLayout::LoadFile(hlvCSeqStream* stream) {
    int16_t version = kLayoutUnmarked;
    uint32_t tableCount = 0;
    if (!ReadNumbers(*stream, tableCount)) return false;
    if (tableCount == kVersionMarker) {
        if (!ReadNumbers(*stream, version)) return false;
        if (version >= kLayoutWithName && !m_name.load(stream)) return false;
        if (!ReadNumbers(*stream, tableCount)) return false;
    }
    return LoadTables(version, tableCount, stream) && LoadReferences(version, stream) &&
           (version < kLayoutWithLists || LoadLists(stream));
}

bool hlvCDbLayout::LoadTables(int16_t version, uint32_t count, hlvCSeqStream* stream) {
    for (uint32_t i = 0; i < count; ++i) {
        const auto table = MakeObject<hlvCDbTableLayout>(this);
        if (!table->Load(version, stream)) return false;
        if (table->GetID() >= kFirstUserTable) AddTable(table);
    }
    return true;
}

bool hlvCDbLayout::LoadReferences(int16_t version, hlvCSeqStream* stream) {
    uint32_t count = 0;
    if (!ReadNumbers(*stream, count)) return false;
    for (uint32_t i = 0; i < count; ++i) {
        if (!MakeObject<hlvCDbRefLayout>()->Load(version, stream, this)) return false;
    }
    return true;
}

bool hlvCDbLayout::LoadLists(hlvCSeqStream* stream) {
    int32_t count = 0;
    if (!ReadNumbers(*stream, count)) return false;
    for (int32_t i = 0; i < count; ++i) {
        const auto list = MakeObject<hlvCDbListInfo>();
        if (!list->Load(stream) || !AddListInfo(list)) return false;
    }
    return true;
}

void hlvCDbLayout::BuildReferenceGraph() {
    for (const auto& [id, reference] : m_referencesById) m_graph.Add(reference);
}

void hlvCDbLayout::Clear() {
    m_graph.Clear();
    m_referencesById.clear();
    m_tablesById.clear();
    for (hlvCDbTableLayout* table : m_tables) table->Detach();
    m_tables.clear();
    m_lists.clear();
    m_name = hlvstring_t();
}

void hlvCDbLayout::AddTable(hlvCDbTableLayout* table) {
    m_tables.emplace_back(table);
    m_tablesById.emplace(table->GetID(), table);
}

void hlvCDbLayout::AddReference(hlvCDbRefLayout* reference) {
    m_referencesById.emplace(reference->GetID(), reference);
}

bool hlvCDbLayout::AddListInfo(hlvCDbListInfo* list) {
    std::vector members{FindReference(list->GetReference1()), FindReference(list->GetReference2())};
    if (list->GetReference3() != 0) members.push_back(FindReference(list->GetReference3()));
    if (std::ranges::count(members, nullptr) > 0) return false;

    for (hlvCDbRefLayout* reference : members) reference->SetListId(list->GetListId());
    m_lists.emplace_back(list);
    return true;
}

hlvCDbTableLayout* hlvCDbLayout::FindTable(int32_t id) const { return Lookup(m_tablesById, id); }

hlvCDbRefLayout* hlvCDbLayout::FindReference(int32_t id) const {
    return Lookup(m_referencesById, id);
}

bool hlvCDbLayout::GetChildReferenceId(const char16_t* name, int32_t tableId, int32_t* id) const {
    const auto found = std::ranges::find_if(m_referencesById, [&](const auto& entry) {
        return entry.second->GetChildTable()->GetID() == tableId &&
               entry.second->GetSecondName().compare_nocase(name);
    });
    *id = found == m_referencesById.end() ? 0 : found->first;
    return *id != 0;
}

hlvstring_t hlvCDbLayout::GetVersionText() const { return m_name + u" (engine_version: 1.7)"; }

bool hlvCDbLayout::FindReferencePaths(int32_t a, int32_t b, int32_t options,
                                      const hlvCOdbObjectTypes* excluded,
                                      hlvCDbRefIDTree** tree) const {
    *tree = nullptr;
    const hlvCDbTableLayout* tableA = FindTable(a);
    const hlvCDbTableLayout* tableB = FindTable(b);
    if (!tableA || !tableB) return false;

    auto paths = m_graph.FindPaths({tableA, tableB, options, excluded});
    for (const auto& path : m_graph.FindPaths({tableB, tableA, options, excluded})) {
        paths.emplace_back(path.rbegin(), path.rend());
    }
    if (paths.empty()) return false;

    const auto merged = MakeObject<hlvCDbRefIDTree>();
    for (const auto& path : paths) merged->AddPath(path);
    merged.CopyTo(tree);
    return true;
}

}  // namespace kest::orbisdb
