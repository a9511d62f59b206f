/*
 * Translates each seek type of a restriction into Storebridge seeks on one cursor. CreateScan
 * picks the class, whose MoveFirst places the cursor and whose MoveNext takes it one record
 * further. The scans share the cursor's handle and the restriction, and through CursorScan they
 * turn the record id of a seek into a status. MoveFirst has to come first, since the later steps
 * start from where it left the cursor.
 */
#include "objectdb/storage/scans.h"

#include <vector>

#include "objectdb/storage/storage_error.h"
#include "storage/storebridge/storebridge.h"

namespace kest::orbisdb {
namespace {

class CursorScan : public hlvBCEdbRowsetScroll {
public:
    CursorScan(const hlvCOdbHandle* cursor, const hlvCOdbRestriction* restriction)
        : m_restriction(restriction), m_cursor(cursor->Get()) {}

protected:
    // A negative step survives the cast bit for bit: -1 travels as 0xFFFFFFFF.
    Status Seek(uint32_t kind, int32_t value = 0) const {
        return Reached(
            storebridge::UdaSeekDatabase(m_cursor, kind, static_cast<uint32_t>(value), 0, nullptr));
    }

    // Here the value argument carries the address of the key array, and the fourth argument the
    // number of keys.
    Status SeekKeys(uint32_t kind) const {
        const std::vector<Variant>& keys = m_restriction->GetKeys();
        const auto address = reinterpret_cast<uintptr_t>(keys.data());
        return Reached(storebridge::UdaSeekDatabase(m_cursor, kind, address, keys.size(), nullptr));
    }

    // May be null only for a scan of the whole table, the one class that tests it before use.
    const hlvCOdbRestriction* m_restriction;

private:
    // Id 0 stands for both the end of the records and a failure; the last error tells them apart,
    // so no other call may come between.
    static Status Reached(CEOID oid) { return oid != 0 ? kOk : StatusFromFailedSeek(); }

    CeHandle m_cursor;
};

class hlvCEdbTableScan : public CursorScan {
public:
    using CursorScan::CursorScan;

    Status MoveFirst() override {
        return Seek(kSeekBeginning, m_restriction ? m_restriction->GetStartOffset() : 0);
    }
    Status MoveNext() override { return Seek(kSeekCurrent, 1); }
};

class hlvCEdbFkScan : public CursorScan {
public:
    using CursorScan::CursorScan;

    Status MoveFirst() override { return SeekKeys(kSeekValueFirstEqual); }
    Status MoveNext() override { return Seek(kSeekValueNextEqual); }
};

// Only the first seek names the prefix; the later steps are the inherited ones, which pass no
// keys.
class hlvCEdbStringPrefixScan : public hlvCEdbFkScan {
public:
    using hlvCEdbFkScan::hlvCEdbFkScan;

    Status MoveFirst() override {
        if (m_restriction->GetKeys().size() != 1) return kErrInvalidArgument;
        return SeekKeys(kSeekValueFirstEqual | kSeekPrefix);
    }
};

class hlvCEdbPkSeek : public CursorScan {
public:
    using CursorScan::CursorScan;

    Status MoveFirst() override {
        // With an enumerator, the first record is simply the next id it yields. Without one, the
        // first key is the only id, and MoveNext then answers kNoMoreRows.
        if (m_restriction->GetPKeyEnumerator()) return MoveNext();
        if (m_restriction->GetKeys().empty()) return kErrInternal;
        return SeekOid(m_restriction->GetKeys().front());
    }

    Status MoveNext() override {
        IOdbEnumVariant* oids = m_restriction->GetPKeyEnumerator();
        Variant oid;
        return oids && oids->Next(&oid) ? SeekOid(oid) : kNoMoreRows;
    }

private:
    Status SeekOid(Variant oid) const {
        // An id that cannot be made a number, or is 0, selects no record, so the storage is not
        // asked.
        if (!oid.ChangeType(stdvtLong) || oid.GetLong() == 0) return kNoMoreRows;
        return Seek(kSeekOid, oid.GetLong());
    }
};

// Runs away from the boundary key, so that all further records stay in range and MoveNext need not
// compare keys. With keys 10, 20 and 30, kKeysBelow 30 lands on 20 and then steps back to 10.
class hlvCEdbRangeScan : public CursorScan {
public:
    using CursorScan::CursorScan;

    Status MoveFirst() override {
        for (const Range& range : kRanges) {
            if (range.seekType != m_restriction->GetSeekType()) continue;
            m_direction = range.direction;
            // The cursor first goes to the end from which the range is approached. An empty table
            // is already answered here, without a key seek.
            const Status status = Seek(m_direction > 0 ? kSeekBeginning : kSeekEnd);
            return status == kOk ? SeekKeys(range.seekKind) : status;
        }
        return kErrInvalidArgument;
    }

    Status MoveNext() override {
        // A direction of 0 means that MoveFirst has not yet found a matching range.
        return m_direction == 0 ? kErrInternal : Seek(kSeekCurrent, m_direction);
    }

private:
    struct Range {
        hlvSeekType seekType;
        uint32_t seekKind;
        int32_t direction;
    };
    static constexpr Range kRanges[] = {
        {kKeysBelow, kSeekValueSmaller, -1},
        {kKeysUpTo, kSeekValueSmallerOrEqual, -1},
        {kKeysAbove, kSeekValueGreater, 1},
        {kKeysFrom, kSeekValueGreaterOrEqual, 1},
    };

    int32_t m_direction = 0;
};

}  // namespace

std::unique_ptr<hlvBCEdbRowsetScroll> CreateScan(const hlvCOdbHandle* cursor,
                                                 const hlvCOdbRestriction* restriction) {
    switch (restriction ? restriction->GetSeekType() : kWholeTable) {
    case kWholeTable:
        return std::make_unique<hlvCEdbTableScan>(cursor, restriction);
    case kKeysEqual:
        return std::make_unique<hlvCEdbFkScan>(cursor, restriction);
    case kPrimaryKeys:
        return std::make_unique<hlvCEdbPkSeek>(cursor, restriction);
    case kTextPrefix:
        return std::make_unique<hlvCEdbStringPrefixScan>(cursor, restriction);
    // Any other seek type ends up here too; the range scan's MoveFirst refuses those missing from
    // its table.
    default:
        return std::make_unique<hlvCEdbRangeScan>(cursor, restriction);
    }
}

}  // namespace kest::orbisdb
