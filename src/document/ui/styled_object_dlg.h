#pragma once

#include <optional>
#include <vector>

#include "document/styles/style_list.h"
#include "document/ui/object_editing.h"
#include "document/ui/style_dlgs.h"

namespace kest {

/// The wording of one kind's editor.
struct ObjectDlgTexts {
    const char* caption;
    /// "text label".
    const char* object;
    /// What stands before "style": "text".
    const char* style;
    const char* newStyleButton;
    /// Null for a kind that does not offer that box.
    const char* showEditor;
};

/// What the editors of routes, direction lines, symbols and text labels share: choosing, making
/// and changing a style, and deleting. It works on copies until ApplyStyle.
template <typename StyleDlg>
class CStyledObjectDlg : public Dialog {
public:
    using Style = typename StyleDlg::Style;

    /// The look that the object is to have.
    const Style& GetWorkingStyle() const { return m_workingStyle; }
    /// After OK: brings the list and its default up to date, and returns the object's style.
    Style* ApplyStyle();

    /// "Show this editor each time ...".
    bool m_bShowEditor = false;
    /// After OK, what the user asked for.
    ObjectAction m_nAction = ObjectAction::Ok;

protected:
    /// `list` must outlive the dialog.
    CStyledObjectDlg(const ObjectDlgTexts& texts, CStyleList<Style>& list, Style* style);

    /// Puts the object's own fields above the style, and its own buttons beside Delete.
    void SetObjectContent(const LayoutItems& fields, LayoutItems buttons);
    /// A button that closes the dialog as OK does, with another action.
    QPushButton* ActionButton(int id, const QString& text, ObjectAction action,
                              bool enabled = true);

private:
    QGroupBox* MakeStyleGroup();
    void ShowStyles();
    bool IsDefault(const Style& style) const;
    bool MaySwitchStyle() const;
    void SelectStyle(int index);
    void AddUntitledStyle(const Style& look);
    std::optional<Style> EditStyle(const Style& look, StyleUse use);

    void OnStyleChosen();
    void OnNewStyle();
    void OnModifyStyle();
    void OnDelete();

    const ObjectDlgTexts m_texts;
    CStyleList<Style>& m_list;
    /// Behind the entries: the named styles, below the object's own if it has no name.
    std::vector<StyleRef<Style>> m_styles;
    int m_nCurSel = 0;
    /// Made in this dialog, and not listed yet. It is the first entry.
    StyleRef<Style> m_pNewStyle;
    /// The chosen entry's values, with what the style editor has changed.
    Style m_workingStyle;
    bool m_bApplyToAll = false;
    bool m_bUseAsDefault;
};

extern template class CStyledObjectDlg<CRouteStyleDlg>;
extern template class CStyledObjectDlg<CAzimuthStyleDlg>;
extern template class CStyledObjectDlg<CSymbolStyleDlg>;
extern template class CStyledObjectDlg<CTextStyleDlg>;

}  // namespace kest
