#pragma once

#include <vector>

// The style editors. Each shows a style, which must outlive it, and never changes it: after OK,
// GetResult() is that style with the user's entries. What the lists cannot show becomes the entry
// shown in its place.

#include "document/styles/kest_symbol_style.h"
#include "document/styles/kest_text_style.h"
#include "document/styles/line_styles.h"
#include "document/ui/level_choice.h"
#include "platform/ui/dialog.h"

namespace kest {

enum class StyleUse {
    New,
    /// Offers to change all objects that share the style.
    Modify,
    /// Only the look: the name and the levels stay.
    StreetLabels,
};

/// What the four have in common: the name, the colour and the levels. With no level checked, the
/// result has the mask 0, which the caller must refuse.
class CStyleDlg : public Dialog {
public:
    bool m_bApplyToAll;

protected:
    CStyleDlg(const QString& caption, const CKestStyle& style, ColorRef color, StyleUse use);

    /// Puts the name above the controls of the look, and the levels below. `objects` is plural.
    void SetLook(const QString& objects, const LayoutItem& look);
    QComboBox* MakeColorList();
    /// Takes the entries and calls ShowLook whenever one of these controls changes.
    void PreviewOnChange(const std::vector<int>& ids);
    virtual void ShowLook();

    ColorRef GetColor() const;
    void ApplyNameAndLevels(CKestStyle& style) const;

private:
    void OnApplyToAllClicked();

    const QString m_strOldName;
    const StyleUse m_use;
    QString m_strName;
    int m_nColor;
    LevelChoice m_levels;
};

/// Adds the pen, for routes and direction lines.
class CLineStyleDlg : public CStyleDlg {
protected:
    CLineStyleDlg(const QString& caption, const CKestLineStyle& style, bool dashed, StyleUse use);

    QFormLayout* MakePenFields();
    void ApplyPen(CKestLineStyle& style) const;

private:
    int m_nLineStyle;
};

class CRouteStyleDlg final : public CLineStyleDlg {
public:
    using Style = CKestRouteStyle;
    CRouteStyleDlg(const Style& style, StyleUse use);
    Style GetResult() const;

private:
    const Style& m_style;
};

class CAzimuthStyleDlg final : public CLineStyleDlg {
public:
    using Style = CKestAzimuthStyle;
    CAzimuthStyleDlg(const Style& style, StyleUse use);
    Style GetResult() const;

private:
    const Style& m_style;
    bool m_bArrowhead;
};

class CSymbolStyleDlg final : public CStyleDlg {
public:
    using Style = CKestSymbolStyle;
    CSymbolStyleDlg(const Style& style, StyleUse use);
    Style GetResult() const;

private:
    void ShowLook() override;

    const Style& m_style;
    int m_nLibrary;
    int m_nSymbolCell;
};

class CTextStyleDlg final : public CStyleDlg {
public:
    using Style = CKestTextStyle;
    CTextStyleDlg(const Style& style, StyleUse use);
    Style GetResult() const;

private:
    const Style& m_style;
    QString m_strFace;
    QString m_strSize;
    bool m_bBold;
    bool m_bItalic;
    bool m_bBackdrop;
};

}  // namespace kest
