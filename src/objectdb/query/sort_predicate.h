#pragma once

#include "objectdb/base/forward.h"
#include "objectdb/base/wide_string.h"

namespace kest::orbisdb {

enum hlvSortMode : int32_t { kAscending = 0, kDescending = 1 };

class hlvCOdbComparer : public hlvCOdbObject {
public:
    /// kRecordsEqual, kRecordBefore, kRecordAfter or a failure.
    virtual Status Compare(hlvCOdbRecord* a, hlvCOdbRecord* b) = 0;
};

/// Orders records by one field, empty values first.
class hlvCOdbFieldComparer : public hlvCOdbComparer {
public:
    explicit hlvCOdbFieldComparer(uint16_t ordinal) : m_ordinal(ordinal) {}
    explicit hlvCOdbFieldComparer(const char16_t* name) : m_name(name) {}

    Status Compare(hlvCOdbRecord* a, hlvCOdbRecord* b) override;

private:
    uint16_t m_ordinal = 0;
    hlvstring_t m_name;
};

/// A comparer and a direction, as the "less" of a sort.
class hlvCOdbSortPred : public hlvCOdbObject {
public:
    hlvCOdbSortPred(hlvCOdbComparer* comparer, hlvSortMode mode)
        : m_comparer(comparer), m_mode(mode) {}

    /// Always false once a comparison has failed.
    bool Less(hlvCOdbRecord* a, hlvCOdbRecord* b);
    /// The first failure of the comparer, or kOk.
    Status GetError() const { return m_error; }
    hlvCOdbObjectPtr<hlvCOdbComparer> GetComparer() const { return m_comparer; }
    hlvSortMode GetMode() const { return m_mode; }

private:
    hlvCOdbObjectPtr<hlvCOdbComparer> m_comparer;
    hlvSortMode m_mode;
    Status m_error = kOk;
};
using hlvCOdbSortPredPtr = hlvCOdbObjectPtr<hlvCOdbSortPred>;

}  // namespace kest::orbisdb
