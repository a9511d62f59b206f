// A layout with which Orbisdb opens a local database, and a statement of its query language that
// is run over each table, once the table holds a record of its own defaults. An input is the
// layout's size in two bytes, the layout, and then the statement.

#include <filesystem>

#include "fuzz/fuzz_input.h"
#include "objectdb/layout/db_layout.h"
#include "objectdb/orbisdb.h"
#include "objectdb/query/oql_query.h"
#include "platform/base/byte_reader.h"
#include "platform/base/text_encoding.h"
#include "support/objectdb/memory_stream.h"

namespace {

using namespace kest;
using namespace kest::orbisdb;

/// Tables that a plug-in stores name it in the layout. Only the program's own may be loaded: any
/// other name would have the fuzzer load whatever library lies in the program's folder.
constexpr std::u16string_view kOwnProvider = u"Filevault";

bool NamesOnlyOwnProviders(const Bytes& layoutFile) {
    test::MemoryStream stream(layoutFile);
    const auto layout = MakeObject<hlvCDbLayout>();
    if (!layout->Load(&stream)) return false;
    for (const auto& table : layout->EnumTables()) {
        const hlvstring_t& library = table->GetProviderLibrary();
        if (library.length() > 0 && std::u16string_view(library.c_str()) != kOwnProvider)
            return false;
    }
    return true;
}

/// Every record that the statement selects, read field by field.
void RunOver(hlvCOdbContext& context, int32_t table, const std::u16string& statement) {
    hlvCOdbRecordPtr record;
    if (context.CreateObject(table, &record) == kOk) record->Write();

    const auto query = MakeObject<hlvCOQLQuery>();
    query->SetQueryText(statement.c_str());
    hlvCOdbRowsetPtr rowset;
    if (context.OpenRowset(table, query, &rowset) != kOk) return;
    rowset->ForEachRecord([](hlvCOdbRecord& found) {
        for (int32_t field = 0; field <= found.GetFieldCount(); ++field)
            found.GetField(static_cast<uint16_t>(field));
        return kOk;
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ByteReader input({data, size});
    const ByteSpan layoutBytes = input.ReadSpan(input.ReadU16());
    if (!input.Ok()) return 0;
    const Bytes layoutFile(layoutBytes.begin(), layoutBytes.end());
    if (!NamesOnlyOwnProviders(layoutFile)) return 0;
    const std::u16string statement = Utf8ToUtf16(AsText(input.ReadSpan(input.Remaining())));

    std::filesystem::remove(fuzz::InputFolder() / "volume.db");
    fuzz::WriteInput(layoutFile, "layout.bin");
    hlvCOdbInit init;
    init.m_strFolder = HostNameToUtf16(fuzz::InputFolder().native()).c_str();
    init.m_strLayout = u"layout.bin";
    init.m_strVolume = u"volume.db";
    hlvCOdbContextPtr context;
    if (RUZOpen(&init, &context) != kOk) return 0;

    hlvCOdbObjectPtr<hlvCDbLayout> layout;
    if (context->QueryDbLayout(&layout)) {
        for (const auto& table : layout->EnumTables()) RunOver(*context, table->GetID(), statement);
    }
    context->Close();
    return 0;
}
