/*
 * Builds queries and filters as small values over shared database objects. A query hands out
 * parameter objects bound to its own parameter map, so assigning to one changes the query itself.
 * A pivot keeps its start keys in a list that stays reachable after construction. Some methods
 * report failure as a Status, while others throw through Require and Check.
 */
#include "gpxexchange/typed/query.h"

#include "gpxexchange/typed/collection.h"

namespace kest::tracklane {
namespace {

// The keys {5, 7, empty, 9} give a list of 5 and 7. An empty first key gives an empty list.
hlvCDbVariantListPtr KeysUpToFirstEmpty(std::initializer_list<Variant> keys) {
    const hlvCDbVariantListPtr points = hlvCDbVariantList::Create();
    points->Values().assign(keys.begin(), std::ranges::find_if(keys, &Variant::IsEmpty));
    return points;
}

}  // namespace

hlvCRuzQueryPivot::hlvCRuzQueryPivot(hlvSeekType seekType, int32_t indexId,
                                     std::initializer_list<Variant> keys)
    : m_pivot(MakeObject<hlvCOdbQueryPivot>(indexId, seekType, KeysUpToFirstEmpty(keys))) {}

hlvCRuzQueryPivot::hlvCRuzQueryPivot(hlvSeekType seekType, const char16_t* indexName,
                                     std::initializer_list<Variant> keys)
    : m_pivot(MakeObject<hlvCOdbQueryPivot>(indexName, seekType, KeysUpToFirstEmpty(keys))) {}

hlvCDbVariantListPtr hlvCRuzQueryPivot::GetIndexPoints() const {
    hlvCDbVariantListPtr points;
    m_pivot->GetIndexPoints(&points);
    return points;
}

// Only one at sign is dropped: "@id" becomes "id", and "@@id" becomes "@id".
hlvCRuzQueryParam::hlvCRuzQueryParam(std::u16string_view name, hlvCOQLParameterMap* parameters)
    : m_name(name.substr(name.starts_with(u'@') ? 1 : 0)), m_parameters(parameters) {}

hlvCRuzQueryParam& hlvCRuzQueryParam::operator=(const Variant& value) {
    Require(!value.IsEmpty(), kErrNullValue);
    const auto parameter = MakeObject<hlvCOQLParameter>();
    parameter->AddValue(value);
    m_parameters->SetParam(m_name, parameter);
    return *this;
}

hlvCRuzQueryParam& hlvCRuzQueryParam::operator=(uint32_t number) {
    Variant value;
    value.SetULong(number);
    return *this = value;
}

Status hlvCRuzQueryParam::GetValue(Variant& value) const {
    hlvCOdbObjectPtr<hlvCOQLParameter> parameter;
    // The order matters: parameter is read only after the map has found it. A parameter that
    // cannot give a first value counts as missing too.
    const bool found =
        m_parameters->GetParameter(m_name, &parameter) && parameter->GetValueAt(0, value);
    return found ? kOk : kErrNotAnObject;
}

Variant hlvCRuzQueryParam::GetValue() const {
    Variant value;
    Check(GetValue(value));
    return value;
}

bool hlvCRuzQueryParam::HasValue() const {
    Variant value;
    return GetValue(value) == kOk;
}

// The delegate replaces the statement's own test instead of adding to it. InitializeFilter makes
// the same choice, so the filter that is prepared is also the one that judges.
Status hlvCRuzQueryWrapper::Filter(hlvCOdbRecord* record) {
    return m_delegate ? m_delegate->Filter(record) : hlvCOQLQuery::Filter(record);
}

Status hlvCRuzQueryWrapper::InitializeFilter(hlvCOdbContext* context, int32_t tableId) {
    return m_delegate ? m_delegate->InitializeFilter(context, tableId)
                      : hlvCOQLQuery::InitializeFilter(context, tableId);
}

hlvCRuzQueryParam hlvCRuzQuery::operator[](const char16_t* name) const {
    hlvCOdbObjectPtr<hlvCOQLParameterMap> parameters;
    m_query->GetParamMap(&parameters);
    return hlvCRuzQueryParam(name, parameters);
}

Status hlvCRuzINQuery::SetRowset(hlvBCRuzCollectionRW& collection) {
    hlvCOdbRowsetPtr rowset;
    ORBISDB_RETURN_IF_FAILED(collection.GetRowset(&rowset));
    ORBISDB_RETURN_IF_FAILED(m_query->SetRowset(rowset.Get()));
    return kOk;
}

// The one-argument constructor runs first, because both Append calls need m_chain.
hlvCFilterChain::hlvCFilterChain(const hlvBCFilter& first, const hlvBCFilter& second, hlvSFT mode)
    : hlvCFilterChain(mode) {
    Append(first);
    Append(second);
}

// The reference leads into the list itself, which is how SetLong changes an element.
Variant& hlvCRuzVariantList::At(int32_t index) const {
    Require(m_list != nullptr, kErrNotAnObject);
    Variant* value = nullptr;
    Require(m_list->GetAt(index, &value), kErrIndexOutOfRange);
    return *value;
}

}  // namespace kest::tracklane
