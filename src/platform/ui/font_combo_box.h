#pragma once

#include "platform/ui/flat_combo_box.h"

namespace kest {

/// What an entry of the font list shows. A sample is written in the entry's own face.
enum class FontPreviewStyle {
    NameInOwnFace,
    NameOnly,
    NameThenSample,
    SampleThenName,
    SampleOnly,
    NameThenNameInOwnFace,
};

/// A sorted list of the installed font faces, with previews. It is empty until Init().
class CFontComboBox : public CFlatComboBox {
public:
    explicit CFontComboBox(QWidget* parent = nullptr);

    /// Fills the list and selects its first entry.
    void Init();
    /// The height of the previews and entries in pixels. A changed value can refill the list.
    void SetFontHeight(int height, bool refill = true);
    void SetPreviewStyle(FontPreviewStyle style, bool refill = true);

    /// Selects the first face that begins with `name`, ignoring case, or else the first of all.
    void SetFaceName(const QString& name);
    /// Empty when nothing is selected.
    QString GetFaceName() const { return currentText(); }

    void showPopup() override;

private:
    class EntryPainter;

    QFont PreviewFont(const QString& face) const;
    void MeasureColumns();

    FontPreviewStyle m_style = FontPreviewStyle::NameThenSample;
    int m_fontHeight = 16;
    int m_nameWidth = 0;
    int m_sampleWidth = 0;
};

}  // namespace kest
