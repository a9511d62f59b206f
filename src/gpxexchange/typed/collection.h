#pragma once

#include <iterator>

#include "gpxexchange/typed/object.h"
#include "objectdb/base/object_types.h"
#include "objectdb/context/context.h"
#include "objectdb/query/query.h"
#include "objectdb/storage/rowset.h"

namespace kest::tracklane {

class hlvBCRuzQuery;

/// The bytes of one column of a stored record. Every operation is kErrInternal while it is empty.
class hlvCRuzStream {
public:
    explicit hlvCRuzStream(hlvCOdbDBStream* stream = nullptr) : m_stream(stream) {}

    Status Write(const void* data, uint32_t count, uint32_t* done) {
        return m_stream ? m_stream->Write(data, count, done) : kErrInternal;
    }
    Status Read(void* data, uint32_t count, uint32_t* done) {
        return m_stream ? m_stream->Read(data, count, done) : kErrInternal;
    }
    Status Seek(hlvSeekOrigin origin, int32_t offset, int32_t* position) {
        return m_stream ? m_stream->Seek(origin, offset, position) : kErrInternal;
    }
    Status SetSize(uint32_t size) { return m_stream ? m_stream->SetSize(size) : kErrInternal; }
    Status SaveChanges() { return m_stream ? m_stream->SaveChanges() : kErrInternal; }

private:
    hlvCOdbObjectPtr<hlvCOdbDBStream> m_stream;
};

/// A forward cursor whose rowset opens on first use. Copies of an open one move together.
class hlvBCRuzCollectionRW {
public:
    /// Without a source: every move is kErrNotAnObject.
    hlvBCRuzCollectionRW() = default;

    // A null query selects everything.

    static hlvBCRuzCollectionRW OverTable(hlvCOdbContext* context, int32_t table,
                                          const hlvBCRuzQuery* query);
    /// The records that refer to `owner` through the relation.
    static hlvBCRuzCollectionRW OverRelation(hlvCOdbRecord* owner, int32_t relationId,
                                             const hlvBCRuzQuery* query);
    /// The Root entries of the objects that have a searchable text beginning with `text`.
    static hlvBCRuzCollectionRW OverNames(hlvCOdbContext* context, const hlvstring_t& text,
                                          hlvCOdbObjectTypes* types);

    /// kOk on a row, kNoMoreRows at the end.
    Status MoveNext();
    void Rewind();
    /// A collection that was not open yet moves to its first row.
    Status GetRowset(hlvCOdbRowset** rowset);
    /// A stream on a column of the current row. With kStreamByPropertyId it is the owner's stream
    /// in the table instead, and the name is not used.
    Status OpenStream(const char16_t* columnName, uint32_t options, hlvCRuzStream& stream);

protected:
    /// Moves to the first row when the cursor stands before it.
    Status FetchCurrent();
    hlvCOdbRecord* Current() const { return m_current; }

private:
    Status Open();
    bool FindColumn(const char16_t* name, uint16_t& column) const;

    hlvCOdbContextPtr m_context;
    int32_t m_table = 0;
    hlvCOdbRecordPtr m_owner;
    int32_t m_relationId = 0;
    hlvCOdbObjectPtr<hlvCOdbQuery> m_query;
    hlvstring_t m_searchText;
    hlvCOdbObjectPtr<hlvCOdbObjectTypes> m_objectTypes;

    hlvCOdbRowsetPtr m_rowset;
    bool m_beforeFirst = false;
    hlvCOdbRecordPtr m_current;
};

/// Objects of the class T. A range-based `for` walks on from where the cursor stands, and throws
/// what fails.
template <class T>
class hlvCRuzCollectionRW : public hlvBCRuzCollectionRW {
public:
    class Iterator {
    public:
        explicit Iterator(hlvCRuzCollectionRW& collection) : m_collection(collection) { ++*this; }

        T operator*() const { return m_collection.GetCurrent(); }
        void operator++() { m_onRow = m_collection.Next(); }
        bool operator!=(std::default_sentinel_t) const { return m_onRow; }

    private:
        hlvCRuzCollectionRW& m_collection;
        bool m_onRow = false;
    };

    hlvCRuzCollectionRW() = default;
    explicit hlvCRuzCollectionRW(const hlvBCRuzCollectionRW& source)
        : hlvBCRuzCollectionRW(source) {}

    /// MoveNext, as a flag.
    bool Next() { return Check(MoveNext()) != kNoMoreRows; }
    /// The next object; a null one at the end.
    T NextObject() { return Next() ? GetCurrent() : T(); }

    Status GetCurrent(T& object) {
        const Status status = FetchCurrent();
        if (!Failed(status)) object = T(Current());
        return status;
    }
    T GetCurrent() {
        Require(Check(FetchCurrent()) != kNoMoreRows, kErrNotAnObject);
        return T(Current());
    }

    Iterator begin() { return Iterator(*this); }
    std::default_sentinel_t end() const { return {}; }
};

/// The same cursor, where the objects are only meant to be read.
template <class T>
using hlvCRuzCollectionRO = hlvCRuzCollectionRW<T>;

}  // namespace kest::tracklane
