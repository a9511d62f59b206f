#pragma once

#include "objectdb/orbisdb.h"
#include "support/objectdb/layout_writer.h"
#include "support/temp_folder.h"

namespace kest::test {

/// A local object database in a folder of its own. Programs that use it need Localstore.
class TestDatabase {
public:
    /// Writes the layout file and returns the parameters that open the database with it.
    orbisdb::hlvCOdbInit Prepare(const LayoutFile& layout) const;

    /// Closes the database if it is open, and opens it again with `layout`.
    orbisdb::Status Open(const LayoutFile& layout);
    /// The same for any other database, such as a handheld's.
    orbisdb::Status Open(const orbisdb::hlvCOdbInit& init);
    void Close();

    const TempFolder& Folder() const { return m_folder; }
    orbisdb::hlvCOdbContext* Context() const { return m_context; }
    orbisdb::hlvCOdbContext* operator->() const { return m_context; }

private:
    TempFolder m_folder;
    orbisdb::hlvCOdbContextPtr m_context;
};

}  // namespace kest::test
