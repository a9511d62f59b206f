#pragma once

#include "objectdb/base/wide_string.h"
#include "objectdb/query/record_filter.h"
#include "objectdb/values/variant_list.h"

namespace kest::orbisdb {

/// Where a query starts: an index, a seek type, and one key value for each field of the index.
class hlvCOdbQueryPivot : public hlvCOdbObject {
public:
    hlvCOdbQueryPivot() = default;
    hlvCOdbQueryPivot(int32_t indexId, hlvSeekType seekType, hlvCDbVariantList* points)
        : m_seekType(seekType), m_index(indexId), m_points(points) {}
    hlvCOdbQueryPivot(const char16_t* indexName, hlvSeekType seekType, hlvCDbVariantList* points)
        : m_seekType(seekType), m_index(indexName), m_points(points) {}
    static hlvCOdbQueryPivot* Create() { return new hlvCOdbQueryPivot; }

    void SetIndexByID(int32_t indexId) { m_index = Variant(indexId); }
    void SetIndexByName(const char16_t* indexName) { m_index = Variant(indexName); }
    /// False when the index is named the other way, or the seek type uses none.
    bool GetIndexID(int32_t& indexId) const;
    bool GetIndexName(hlvstring_t& indexName) const;

    void SetSeekType(hlvSeekType seekType) { m_seekType = seekType; }
    hlvSeekType GetSeekType() const { return m_seekType; }
    /// Shares the list. Opening a rowset converts its values to the kinds of the index's fields.
    void SetIndexPoints(hlvCDbVariantList* points) { m_points = points; }
    void GetIndexPoints(hlvCDbVariantList** points) const { m_points.CopyTo(points); }

    /// Finds the index in `table` and fits the points to it; kFalse when no index is used.
    Status GetIndexLayout(hlvCDbTableLayout* table, hlvCDbIndexLayout** index);

private:
    bool HasIndexOfKind(stdvt kind) const;
    Status AdjustIndexPoints(const hlvCDbIndexLayout& index);

    hlvSeekType m_seekType = kWholeTable;
    /// An id, a name or empty.
    Variant m_index;
    hlvCDbVariantListPtr m_points;
};
using hlvCOdbQueryPivotPtr = hlvCOdbObjectPtr<hlvCOdbQueryPivot>;

}  // namespace kest::orbisdb
