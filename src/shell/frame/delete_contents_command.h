#pragma once

#include "shell/frame/frame_feature.h"

namespace kest {

/// File > Delete Contents: deletes whole kinds of objects, everywhere or by the print/export area.
class CDeleteContentsCommand final : public CFrameFeature {
public:
    explicit CDeleteContentsCommand(CMainFrame& frame);

private:
    void OnDeleteContents();
};

}  // namespace kest
