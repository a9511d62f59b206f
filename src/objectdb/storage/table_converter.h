#pragma once

#include <string>

#include "objectdb/base/status.h"
#include "platform/base/ce_types.h"

namespace kest::orbisdb {

class hlvCDbTableLayout;
class hlvCOdbDatabase;
class hlvCOdbHandle;
struct StoredSchema;

/// What a conversion is given of the table that it replaces and of the volume that holds it. The
/// table's own storage gives it; the conversion reaches the table's children through Database(),
/// as any reader of the database does.
class TableToConvert {
public:
    virtual ~TableToConvert() = default;

    virtual const hlvCDbTableLayout& Layout() const = 0;
    /// The database of the table: its transactions, and its other tables.
    virtual hlvCOdbDatabase& Database() const = 0;
    virtual const CEGUID* Volume() const = 0;
    virtual bool IsOnHandheld() const = 0;
    /// kOk where the volume holds a storage database of exactly that name, else kFalse.
    virtual Status FindStorage(const std::u16string& name) = 0;
    /// The storage database that holds the table's records now.
    virtual CEOID Storage() const = 0;
    /// A new cursor over those records.
    virtual Status OpenCursor(hlvCOdbHandle** cursor) = 0;
    /// Makes `storage` the table's storage database, in the shape of its layout, and the table
    /// the one that its database gives out again.
    virtual Status Adopt(CEOID storage) = 0;
};

/// Replaces a stored table whose fields differ from its layout by a copy in the new shape, all or
/// nothing. Values follow their field's name; a field that is new gets its default. The records
/// get new object ids, which are passed on to the children that hold the old ones.
///
/// kErrConversionFailed for a value that does not convert, and for a table of the handheld or of a
/// plug-in, neither of which can be replaced.
Status ConvertTable(TableToConvert& table, const StoredSchema& stored);

}  // namespace kest::orbisdb
