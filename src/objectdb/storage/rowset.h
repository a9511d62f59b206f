#pragma once

#include <functional>

#include "objectdb/base/forward.h"
#include "objectdb/base/stream.h"

namespace kest::orbisdb {

/// The bytes of one field of a stored record. Not to be used after its context has closed.
class hlvCOdbDBStream : public hlvCOdbObject, public hlvCStream {
public:
    /// Stores what was written.
    virtual Status SaveChanges() = 0;
};

// Flags of OpenStream.
constexpr uint32_t kStreamRead = 0x1;
constexpr uint32_t kStreamWrite = 0x2;
/// The field is a whole property id. Only some storage plug-ins offer that.
constexpr uint32_t kStreamByPropertyId = 0x4;

/// Option of a rowset: never use a record object again for a later row. Without it, only objects
/// that nobody else holds are used again.
constexpr int32_t kRowsetFreshRecords = 0x1;

/// A cursor over records. It starts before the first one.
///
/// An operation that a kind of rowset does not offer answers kErrNotImplemented, the library's
/// status for that case, with its fixed message text.
class hlvCOdbRowset : public hlvCOdbObject {
public:
    explicit hlvCOdbRowset(int32_t features = 0) : m_features(features) {}

    /// kOk on a record, kNoMoreRows when there is none, or a failure.
    virtual Status MoveFirst() = 0;
    virtual Status MoveNext() = 0;
    virtual Status GetRecord(hlvCOdbRecord** record) = 0;
    /// Deletes every record, all or none. Storage rowsets only.
    virtual Status RemoveAll() { return kErrNotImplemented; }
    /// No rowset of the library moves backwards.
    virtual Status MoveLast() { return kErrNotImplemented; }
    virtual Status MovePrev() { return kErrNotImplemented; }
    /// A stream on a block field of the current record. Storage rowsets only.
    virtual Status OpenStream(int32_t field, uint32_t flags, hlvCOdbDBStream** stream);
    virtual Status SetOptions(int32_t options);

    int32_t GetFeatures() const { return m_features; }
    int32_t GetOptions() const { return m_options; }

    /// MoveFirst, then GetRecord.
    Status GetFirstRecord(hlvCOdbRecord** record);
    /// Visits every record from the first on. kOk at the end; otherwise the first failure, or the
    /// first answer of `visit` that is not kOk.
    Status ForEachRecord(const std::function<Status(hlvCOdbRecord&)>& visit);

private:
    int32_t m_features;
    int32_t m_options = 0;
};

}  // namespace kest::orbisdb
