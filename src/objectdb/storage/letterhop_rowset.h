#pragma once

#include "objectdb/storage/edb_rowset.h"

namespace kest::orbisdb {

class hlvCLHRecordFilter;

/// Scans the words that begin with a prefix, and hands out the Root entry that each belongs to.
class hlvCLHRowset : public hlvCEdbRowset {
public:
    /// `words` is the Letterhop table. A null prefix and null types leave nothing out.
    static Status Open(hlvCEdbTable* words, const char16_t* prefix, hlvCOdbObjectTypes* types,
                       hlvCOdbRowset** rowset);

    hlvCLHRowset(hlvCEdbTable* words, hlvCOdbRestriction* restriction, hlvCLHRecordFilter* filter);

    Status GetRecord(hlvCOdbRecord** record) override;

private:
    /// Held by the restriction.
    hlvCLHRecordFilter* m_filter;
};

}  // namespace kest::orbisdb
