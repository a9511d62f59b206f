#pragma once

#include "gpxexchange/typed/collection.h"
#include "gpxexchange/typed/field.h"
#include "gpxexchange/typed/reference.h"

namespace kest::tracklane {

template <uint16_t Column, uint16_t... Columns>
concept OneOf = ((Column == Columns) || ...);

/// The base of the class for one table, and the whole class for a table without accessors.
template <int32_t TypeId>
class hlvBCRuzObject : public hlvBCObject {
public:
    static constexpr int32_t kTypeId = TypeId;

    hlvBCRuzObject() = default;
    explicit hlvBCRuzObject(hlvCOdbRecord* record) : hlvBCObject(record) {}

protected:
    using Query = const hlvBCRuzQuery*;

    template <class T>
    hlvCRuzFieldRW<T> Field(uint16_t column) const {
        return {GetRecord(), column};
    }
    hlvCRuzFieldRW<hlvstring_t> Text(uint16_t column) const { return {GetRecord(), column}; }
    hlvCRuzFieldRW<int32_t> Long(uint16_t column) const { return {GetRecord(), column}; }
    /// A column that only the database writes, such as the object id behind a reference.
    hlvCRuzFieldRO<int32_t> Key(uint16_t column) const { return {GetRecord(), column}; }

    template <class T>
    hlvCRuzReference<T> Reference(int32_t relationId) const {
        return {GetRecord(), relationId};
    }
    template <class T>
    hlvCRuzCollectionRW<T> Collection(int32_t relationId, Query query) const {
        return hlvCRuzCollectionRW<T>(
            hlvBCRuzCollectionRW::OverRelation(GetRecord(), relationId, query));
    }
};

}  // namespace kest::tracklane
