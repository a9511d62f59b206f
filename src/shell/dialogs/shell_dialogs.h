#pragma once

#include "document/document_dialogs.h"

namespace kest {

/// The dialogs that the document runs in the program.
class CShellDialogs final : public CDocumentDialogs {
public:
    CacheAnswer AskCacheMaps() override;
    std::optional<CGeoPoint> ChooseRegion() override;
};

}  // namespace kest
