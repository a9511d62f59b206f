/*
 * Turns a LayoutFile into the bytes of a layout file in a chosen version. LayoutWriter has one Put
 * overload per kind of item, and PutAll writes a count followed by the items, so nested lists come
 * out depth first. The order of the Put calls is the file format and often differs from the order
 * of the struct's members. Version checks leave out what older files lack.
 */
#include "support/objectdb/layout_writer.h"

#include <algorithm>

#include "platform/base/byte_writer.h"
#include "support/objectdb/memory_stream.h"

namespace kest::test {
namespace {

template <typename T>
T& WithId(std::vector<T>& items, int32_t id) {
    // For an unknown id the position equals the size, so at() throws std::out_of_range.
    return items.at(std::ranges::find(items, id, &T::id) - items.begin());
}

class LayoutWriter {
public:
    explicit LayoutWriter(int16_t version) : m_version(version) {}

    Bytes Write(const LayoutFile& layout) {
        // A version 10 file starts directly with its table count; later ones put -1 and the
        // version in front.
        if (m_version > 10) {
            m_out.WriteI32(-1);
            m_out.WriteI16(m_version);
        }
        if (m_version >= 16) Put(layout.name);
        PutAll(layout.tables);
        PutAll(layout.references);
        if (m_version >= 13) PutAll(layout.lists);
        return m_out.Take();
    }

private:
    template <typename T>
    void PutAll(const std::vector<T>& items) {
        m_out.WriteU32(items.size());
        for (const T& item : items) Put(item);
    }

    // The type of the member passed in is kept, so changing it in the struct can change the file.
    void Put(std::integral auto number) { m_out.Write(number); }

    void Put(const std::u16string& text) {
        // The length counts UTF-16 units, not bytes: 8 for "GeoPoint".
        m_out.WriteU32(text.size());
        m_out.WriteU8(2);
        m_out.WriteUtf16(text);
    }

    void Put(const LayoutField& field) {
        Put(field.name);
        Put(field.id);
        Put(field.flags);
        Put(field.type);
        MemoryStream value;
        // Before version 14 no default is saved and the stream stays empty.
        if (m_version >= 14) field.defaultValue.Save(value);
        m_out.WriteBytes(value.Data());
    }

    void Put(const LayoutIndex& index) {
        PutAll(index.fields);
        Put(index.name);
        Put(index.flags);
        Put(index.id);
    }

    void Put(const LayoutTable& table) {
        Put(table.id);
        Put(table.name);
        // The checks do not follow the version order, because newer fields sit between older ones.
        // Version 12 writes the flags but neither the provider nor the record limit.
        if (m_version >= 17) {
            Put(table.providerLibrary);
            Put(table.providerSpecification);
        }
        if (m_version >= 12) Put(table.flags);
        if (m_version >= 15) Put(table.recordLimit);

        // A copy, since the layout is const. A third field with id 0 gets 3, while an id that is
        // already set is kept.
        std::vector<LayoutField> fields = table.fields;
        for (size_t i = 0; i < fields.size(); ++i) {
            if (fields[i].id == 0) fields[i].id = i + 1;
        }
        PutAll(fields);
        PutAll(table.indexes);
    }

    void Put(const LayoutReference& reference) {
        Put(reference.parentTable);
        Put(reference.childTable);
        Put(reference.parentIndex);
        Put(reference.childIndex);
        Put(reference.firstName);
        Put(reference.secondName);
        Put(reference.id);
        Put(reference.flags);
        if (m_version >= 11) PutAll(reference.objectTypes);
    }

    void Put(const LayoutList& list) {
        // The file's order, not that of the names.
        for (int32_t value : {list.reference1, list.reference3, list.id, list.reference2})
            Put(value);
    }

    int16_t m_version;
    ByteWriter m_out;
};

}  // namespace

LayoutTable& LayoutFile::Table(int32_t id) { return WithId(tables, id); }

LayoutReference& LayoutFile::Reference(int32_t id) { return WithId(references, id); }

Bytes WriteLayout(const LayoutFile& layout, int16_t version) {
    return LayoutWriter(version).Write(layout);
}

}  // namespace kest::test
