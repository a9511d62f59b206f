#pragma once

#include "platform/ui/form.h"

class QMainWindow;

namespace kest {

/// A strip of controls along an edge of a frame. A derived bar lays them out with SetContent, as
/// a dialog does.
class CKestDialogBar : public FormPage {
public:
    /// Hands the bar over to `frame`, docks it and calls OnInitDialogBar, whose result it returns.
    bool Create(QMainWindow& frame, Qt::ToolBarArea edge = Qt::BottomToolBarArea);

protected:
    /// Fills the controls from the fields.
    virtual bool OnInitDialogBar();
};

}  // namespace kest
