#pragma once

#include <optional>

#include "document/ui/editor_dialogs.h"

namespace kest {

/// The dialogs that the document runs in the program.
class CShellDialogs final : public CEditorDialogs {
public:
    CacheAnswer AskCacheMaps() override;
    std::optional<CGeoPoint> ChooseRegion() override;
};

}  // namespace kest
