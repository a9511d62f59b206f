#pragma once

#include "document/ui/object_editing.h"
#include "views/tools/map_tool.h"

namespace kest {

class CKestObject;

/// The right button: it opens the editor of the object under the mouse and does what was chosen
/// there, or shows a context menu.
class CEditTool final : public CMapTool {
public:
    using CMapTool::CMapTool;

    bool OnRButtonDown(const MapMouse& mouse) override;

private:
    ObjectAction RunEditor(CKestObject& object, PixelPoint click) const;
    void CarryOut(ObjectAction action, CKestObject& object, const MapMouse& mouse);
};

}  // namespace kest
