#include "document/document_hosts.h"

#include "document/document_dialogs.h"

namespace kest {
namespace {

/// The newest `Host`; before there is one, the base class itself, which a later one supersedes.
template <typename Host>
Host& NewestOrWindowless() {
    if (Host* newest = Host::Newest()) return *newest;
    static Host windowless;
    return windowless;
}

}  // namespace

const CViewGeometry* GetMapGeometry() {
    const CMapViewHost* view = GetMapViewHost();
    return view ? &view->GetGeometry() : nullptr;
}

void RepaintMapView() {
    if (CMapViewHost* view = GetMapViewHost()) view->InvalidateMap();
}

CFrameHost& GetFrameHost() { return NewestOrWindowless<CFrameHost>(); }

CDocumentDialogs& GetDocumentDialogs() { return NewestOrWindowless<CDocumentDialogs>(); }

}  // namespace kest
