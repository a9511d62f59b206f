#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "storage/filevault/volume_storage.h"

namespace kest::filevault {

/// A place in a table. With a statistics selector its rows are not the records but, for each
/// partition, the values of the function in slot `selector - 1`.
class TableCursor {
public:
    TableCursor(std::shared_ptr<hlvCVolumeStorage> table, CEOID tableOid, uint32_t selector)
        : m_table(std::move(table)), m_tableOid(tableOid), m_selector(selector) {}

    const std::shared_ptr<hlvCVolumeStorage>& Table() const { return m_table; }
    CEOID TableOid() const { return m_tableOid; }

    /// The row reached; a miss fails. A kind of seek that these tables lack answers 0.
    CEOID Seek(uint32_t type, uintptr_t value, uint16_t valueCount);

    /// The values `ids`, or else the first `count` (all for 0), of the current row.
    CEOID Read(size_t count, const CEPROPID* ids, std::vector<CEPROPVAL>& values);

private:
    hlvCSequentialStorage& CurrentPartition();
    CEOID CurrentId() const;
    bool MoveTo(uint32_t index, std::optional<uint32_t> number);
    bool Enter(uint32_t index, int step);
    bool EnterNext(uint32_t index, int step);
    bool StepWithin(int step);
    bool SeekRecord(CEOID id);
    bool SeekKey(const CEPROPVAL* keys, uint16_t count);

    std::shared_ptr<hlvCVolumeStorage> m_table;
    CEOID m_tableOid;
    uint32_t m_selector;
    uint32_t m_index = 0;
    uint32_t m_key = 0;  ///< Tells the partition from a later one with the same index.
    uint32_t m_number = 0;
};

}  // namespace kest::filevault
