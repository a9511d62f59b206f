/*
 * Opens and closes a local object database for tests. Opening with a layout first writes the
 * layout file through Prepare, then takes the same path as opening with ready parameters.
 */
#include "support/objectdb/test_database.h"

#include "platform/base/text_encoding.h"

namespace kest::test {

orbisdb::hlvCOdbInit TestDatabase::Prepare(const LayoutFile& layout) const {
    m_folder.Write("layout.bin", WriteLayout(layout));
    orbisdb::hlvCOdbInit init;
    init.m_strFolder = HostNameToUtf16(m_folder.Root().native()).c_str();
    init.m_strLayout = u"layout.bin";
    init.m_strVolume = u"volume.db";
    return init;
}

orbisdb::Status TestDatabase::Open(const LayoutFile& layout) { return Open(Prepare(layout)); }

orbisdb::Status TestDatabase::Open(const orbisdb::hlvCOdbInit& init) {
    // The old context must be closed first, as RUZOpen puts the new one in m_context.
    Close();
    return orbisdb::RUZOpen(&init, &m_context);
}

void TestDatabase::Close() {
    // The context is null before the first Open, so closing then does nothing here.
    if (m_context) m_context->Close();
    m_context.Release();
}

}  // namespace kest::test
