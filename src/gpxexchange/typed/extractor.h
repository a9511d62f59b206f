#pragma once

#include <cstdint>
#include <vector>

#include "gpxexchange/odb_exception.h"
#include "objectdb/storage/table.h"

namespace kest::tracklane {

/// The columns that an extractor delivers.
class hlvCRuzColumnList {
public:
    static constexpr size_t kMaxColumns = 63;

    /// With `leadingColumn`, column 0 comes before the listed ones.
    explicit hlvCRuzColumnList(hlvExtractorFormat format = kExtractPackedRows,
                               bool leadingColumn = false)
        : m_format(format), m_leadingColumn(leadingColumn), m_columns(leadingColumn ? 1 : 0) {}

    /// False when the list is full.
    bool Add(int32_t column) {
        if (m_columns.size() - m_leadingColumn == kMaxColumns) return false;
        m_columns.push_back(column);
        return true;
    }
    void Reset() { *this = hlvCRuzColumnList(m_format); }

    hlvExtractorFormat GetFormat() const { return m_format; }
    const std::vector<int32_t>& GetColumns() const { return m_columns; }

private:
    hlvExtractorFormat m_format;
    bool m_leadingColumn;
    std::vector<int32_t> m_columns;
};

/// Reads columns of a whole table, many rows a call.
class hlvCRuzExtractor {
public:
    explicit hlvCRuzExtractor(hlvCOdbExtractor* extractor = nullptr) : m_extractor(extractor) {}

    /// kNoMoreRows when these `rows` are the last.
    Status Fetch(uint8_t* buffer, int32_t size, int32_t* rows) {
        return m_extractor ? m_extractor->Fetch(buffer, size, rows) : kErrInternal;
    }
    void Close() {
        if (m_extractor) m_extractor->Close();
    }

private:
    hlvCOdbObjectPtr<hlvCOdbExtractor> m_extractor;
};

}  // namespace kest::tracklane
