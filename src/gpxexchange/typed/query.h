#pragma once

#include <string_view>

// Values that stand for Orbisdb's queries and filters. Copies share the object behind them.

#include "gpxexchange/typed/object.h"
#include "objectdb/query/filter_chain.h"
#include "objectdb/query/in_query.h"
#include "objectdb/query/oql_query.h"

namespace kest::tracklane {

class hlvBCRuzCollectionRW;

class hlvBCFilter {
public:
    virtual ~hlvBCFilter() = default;
    virtual hlvCOdbRecordFilterPtr GetFilter() const = 0;
};

class hlvBCRuzQuery : public hlvBCFilter {
public:
    hlvCOdbRecordFilterPtr GetFilter() const override { return GetQuery(); }
    virtual hlvCOdbObjectPtr<hlvCOdbQuery> GetQuery() const = 0;
};

/// Where a query starts: an index and the key values up to the first empty one. Empty values can
/// be added through GetIndexPoints.
class hlvCRuzQueryPivot {
public:
    hlvCRuzQueryPivot(hlvSeekType seekType, int32_t indexId,
                      std::initializer_list<Variant> keys = {});
    hlvCRuzQueryPivot(hlvSeekType seekType, const char16_t* indexName,
                      std::initializer_list<Variant> keys = {});

    hlvCOdbQueryPivot* Get() const { return m_pivot; }
    hlvCDbVariantListPtr GetIndexPoints() const;

private:
    hlvCOdbQueryPivotPtr m_pivot;
};

/// One named parameter of a query.
class hlvCRuzQueryParam {
public:
    /// The name may be written with its at sign.
    hlvCRuzQueryParam(std::u16string_view name, hlvCOQLParameterMap* parameters);
    hlvCRuzQueryParam(const hlvCRuzQueryParam&) = default;

    /// An empty value throws kErrNullValue.
    hlvCRuzQueryParam& operator=(const Variant& value);
    hlvCRuzQueryParam& operator=(const hlvCRuzQueryParam& other) {
        return *this = other.GetValue();
    }
    hlvCRuzQueryParam& operator=(const char16_t* text) { return *this = Variant(text); }
    hlvCRuzQueryParam& operator=(double number) { return *this = Variant(number); }
    hlvCRuzQueryParam& operator=(int32_t number) { return *this = Variant(number); }
    hlvCRuzQueryParam& operator=(uint32_t number);
    hlvCRuzQueryParam& operator=(uint16_t number) { return *this = uint32_t{number}; }

    /// kErrNotAnObject when the parameter has not been given.
    Status GetValue(Variant& value) const;
    Variant GetValue() const;
    bool HasValue() const;

private:
    hlvstring_t m_name;
    hlvCOdbObjectPtr<hlvCOQLParameterMap> m_parameters;
};

/// A statement of the query language, whose test of records a delegate may replace.
class hlvCRuzQueryWrapper : public hlvCOQLQuery {
public:
    void SetDelegate(hlvCOdbRecordFilter* delegate) { m_delegate = delegate; }

    Status Filter(hlvCOdbRecord* record) override;
    Status InitializeFilter(hlvCOdbContext* context, int32_t tableId) override;

private:
    hlvCOdbRecordFilterPtr m_delegate;
};

/// Selects every record until it is given a statement, a pivot or a filter.
class hlvCRuzQuery : public hlvBCRuzQuery {
public:
    hlvCOdbObjectPtr<hlvCOdbQuery> GetQuery() const override { return m_query; }

    void SetQueryText(const char16_t* text) { m_query->SetQueryText(text); }
    void SetQueryText(const char* text) { SetQueryText(Widen(text).c_str()); }
    bool Parse() { return m_query->Parse(); }
    hlvCRuzQueryParam operator[](const char16_t* name) const;

    void SetJoinAlgorithm(hlvJoinAlg algorithm) { m_query->SetJoinAlgorithm(algorithm); }
    void SetSortPredicate(const char16_t* fieldName, hlvSortMode mode) {
        m_query->SetSortPredicate(fieldName, mode);
    }
    void SetSortPredicate(uint16_t column, hlvSortMode mode) {
        m_query->SetSortPredicate(column, mode);
    }
    void SetSortPredicate(hlvCOdbComparer* comparer, hlvSortMode mode) {
        m_query->SetSortPredicate(comparer, mode);
    }
    void SetQueryPivot(const hlvCRuzQueryPivot& pivot) { m_query->SetQueryPivot(pivot.Get()); }

    /// While a filter is set, it alone tests the records.
    void SetFilter(const hlvBCFilter& filter) { m_query->SetDelegate(filter.GetFilter()); }
    void ClearFilter() { m_query->SetDelegate(nullptr); }

private:
    hlvCOdbObjectPtr<hlvCRuzQueryWrapper> m_query = MakeObject<hlvCRuzQueryWrapper>();
};

/// Selects the records that belong to, or are joined with, a set of stored objects.
class hlvCRuzINQuery : public hlvBCRuzQuery {
public:
    explicit hlvCRuzINQuery(bool avoidSharedTables)
        : m_query(hlvCOdbInQuery::Create(avoidSharedTables)) {}

    hlvCOdbObjectPtr<hlvCOdbQuery> GetQuery() const override { return m_query; }

    Status SetRowset(hlvBCRuzCollectionRW& collection);
    Status SetRowset(const hlvBCObject& object) { return m_query->SetRowset(object.GetRecord()); }
    Status AddRecordToRowset(const hlvBCObject& object) {
        return m_query->AddRecordToRowset(object.GetRecord());
    }
    void ExcludeType(int32_t type) { m_query->ExcludeType(type); }

private:
    hlvCOdbObjectPtr<hlvCOdbInQuery> m_query;
};

/// Makes a geographic filter a query, so that a pivot can narrow the scan that it judges.
class hlvCRuzGeoQueryWrap : public hlvCOdbQuery {
public:
    explicit hlvCRuzGeoQueryWrap(hlvCOdbRecordFilter* filter) : m_filter(filter) {}

    Status Filter(hlvCOdbRecord* record) override { return m_filter->Filter(record); }

private:
    hlvCOdbRecordFilterPtr m_filter;
};

class hlvCFilterChain : public hlvBCFilter {
public:
    explicit hlvCFilterChain(hlvSFT mode) : m_chain(hlvCOdbFilterChain::Create(mode)) {}
    hlvCFilterChain(const hlvBCFilter& first, const hlvBCFilter& second, hlvSFT mode);

    hlvCOdbRecordFilterPtr GetFilter() const override { return m_chain; }

    void Append(const hlvBCFilter& filter) { m_chain->AppendFilter(filter.GetFilter()); }
    void Discard(const hlvBCFilter& filter) { m_chain->DiscardFilter(filter.GetFilter()); }

private:
    hlvCOdbObjectPtr<hlvCOdbFilterChain> m_chain;
};

class hlvCRuzObjectTypes {
public:
    hlvCOdbObjectTypes* Get() const { return m_types; }

    void AddType(int32_t type) { m_types->AddType(type); }
    void Clear() { m_types->Clear(); }
    bool HasType(int32_t type) const { return m_types->HasType(type); }

private:
    hlvCOdbObjectTypesPtr m_types = hlvCOdbObjectTypes::Create();
};

/// A list of longs, such as an object's foreign keys. Access throws kErrNotAnObject without a list
/// and kErrIndexOutOfRange outside it.
class hlvCRuzVariantList {
public:
    explicit hlvCRuzVariantList(hlvCDbVariantList* list) : m_list(list) {}

    int32_t GetCount() const { return m_list ? m_list->GetCount() : 0; }
    /// 0 for an empty value.
    int32_t GetLong(int32_t index) const { return At(index).IsEmpty() ? 0 : At(index).GetLong(); }
    void SetLong(int32_t index, int32_t value) { At(index) = Variant(value); }

private:
    Variant& At(int32_t index) const;

    hlvCDbVariantListPtr m_list;
};

}  // namespace kest::tracklane
