// An answer of the map exchange, read as the account, the search and the update check read theirs.

#include "online/service_reply.h"
#include "fuzz/fuzz_my_maps.h"
#include "online/account.h"
#include "online/map_collection_doc.h"
#include "online/update_check_file.h"
#include "online/web_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kest;
    static fuzz::MyMaps service;
    const std::string text = WebTextToUtf8(AsText({data, size}), {});
    CUpdateCheckFile().Read(QString::fromStdString(text));

    CServiceReply reply(NetRequestKind::SearchKSQ);
    if (!reply.Parse(text)) return 0;
    AccountProfile::FromReply(reply, "walker");
    reply.ResetCursors();
    CMapCollectionDoc collection(service.modTimes);
    collection.AddSearchResults(reply, true);
    return 0;
}
