/*
 * Lets the user choose, create and edit the style of one object without touching the shared list
 * until the caller asks for it. The entries in m_styles refer to the real styles, while
 * m_workingStyle is a copy that takes the edits and feeds the preview. Choosing an entry reloads
 * that copy, and the New and Modify buttons run it through EditStyle and then accept the dialog.
 * After that, ApplyStyle compares the copy with the chosen entry and decides whether to insert a
 * new style, overwrite the shared one or leave it alone.
 */
#include "document/ui/styled_object_dlg.h"

#include "document/ui/style_preview.h"
#include "platform/services/prompts.h"

namespace kest {
namespace {

enum Id {
    kIdDelete = 4,
    kIdModifyStyle = 5,
    kIdNewStyle = 6,
    kIdShowEditor = 1073,
    kIdStyleList = 1206,
    kIdUseAsDefault = 1212,
};

constexpr int kStyleNameColumns = 24;

}  // namespace

// `style` must not be null, since it is copied at once. IsDefault reads m_list, which works here
// because m_list is declared before m_bUseAsDefault and is therefore bound first.
template <typename StyleDlg>
CStyledObjectDlg<StyleDlg>::CStyledObjectDlg(const ObjectDlgTexts& texts, CStyleList<Style>& list,
                                             Style* style)
    : Dialog(texts.caption),
      m_texts(texts),
      m_list(list),
      m_workingStyle(*style),
      m_bUseAsDefault(IsDefault(*style)) {
    std::ranges::copy_if(list, std::back_inserter(m_styles),
                         [](const auto& listed) { return !listed->m_strName.isEmpty(); });
    // The search goes by address, not by look, so another style with equal values is not mistaken
    // for the object's own.
    const auto own = std::ranges::find(m_styles, style, &StyleRef<Style>::Get);
    if (own == m_styles.end()) {
        // An unnamed style was left out of the copy above, so it goes to the front, where
        // m_nCurSel = 0 already points. Either way m_styles has at least one entry from here on,
        // and later calls of front() rely on that.
        m_styles.emplace(m_styles.begin(), style);
    } else {
        m_nCurSel = static_cast<int>(own - m_styles.begin());
    }
}

template <typename StyleDlg>
void CStyledObjectDlg<StyleDlg>::SetObjectContent(const LayoutItems& fields, LayoutItems buttons) {
    buttons.insert(buttons.end(),
                   {kStretch, Button(kIdDelete, "&Delete...", [this] { OnDelete(); })});
    LayoutItems rows = fields;
    rows.insert(rows.end(), {MakeStyleGroup(), Row(buttons)});
    if (m_texts.showEditor)
        rows.emplace_back(CheckBox(kIdShowEditor, m_texts.showEditor, m_bShowEditor));
    rows.emplace_back(kStretch);
    SetContent(Column(rows));
    ShowStyles();
    // Connected only after the list has been filled, so that the filling is not taken for a choice
    // by the user.
    OnChange({kIdStyleList}, [this] { OnStyleChosen(); });
}

template <typename StyleDlg>
QGroupBox* CStyledObjectDlg<StyleDlg>::MakeStyleGroup() {
    auto* list = WithId(kIdStyleList, new QComboBox);
    list->setAccessibleName("Style");
    // The width follows the fixed number of characters, so a long style name cannot widen the
    // dialog.
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength(kStyleNameColumns);
    QLayout* buttons =
        Row({Button(kIdNewStyle, m_texts.newStyleButton, [this] { OnNewStyle(); }),
             Button(kIdModifyStyle, "&Modify Style...", [this] { OnModifyStyle(); }), kStretch});
    QCheckBox* useAsDefault = CheckBox(
        kIdUseAsDefault, QString("&Use this style as the default for new %1s").arg(m_texts.object),
        m_bUseAsDefault);
    return Group("&Style", Row({Grow(Column({list, buttons, useAsDefault})), Space{},
                                MakeStylePreview([this] { return m_workingStyle; })}));
}

template <typename StyleDlg>
QPushButton* CStyledObjectDlg<StyleDlg>::ActionButton(int id, const QString& text,
                                                      ObjectAction action, bool enabled) {
    QPushButton* button = Button(id, text, [this, action] {
        // The editor closes as accepted: what the user typed must not be dropped.
        if (!UpdateFields()) return;
        // Set only once the fields are accepted: a refusal leaves the dialog open with its earlier
        // action.
        m_nAction = action;
        EndDialog(Accepted);
    });
    button->setEnabled(enabled);
    return button;
}

template <typename StyleDlg>
void CStyledObjectDlg<StyleDlg>::ShowStyles() {
    auto* list = Control<QComboBox>(kIdStyleList);
    list->clear();
    for (const auto& style : m_styles) list->addItem(style->GetDisplayName());
    // The chosen entry is named from the working copy, because an edited name is not in m_styles
    // before ApplyStyle.
    list->setItemText(m_nCurSel, m_workingStyle.GetDisplayName());
    list->setCurrentIndex(m_nCurSel);
    Control(kIdStylePreview)->update();
}

template <typename StyleDlg>
bool CStyledObjectDlg<StyleDlg>::IsDefault(const Style& style) const {
    // The comparison is by value, so a style that merely equals the default counts as the default
    // too. Without a default the answer is false.
    return m_list.GetDefault() && m_list.GetDefault()->Compare(style) == 0;
}

template <typename StyleDlg>
bool CStyledObjectDlg<StyleDlg>::MaySwitchStyle() const {
    // Asks only if the working copy differs from its entry, as only then would a switch lose
    // something.
    return m_workingStyle.Compare(*m_styles[m_nCurSel]) == 0 ||
           AskOkCancel(
               "If you switch styles now, changes you just made to the previous style will not "
               "take effect.",
               kWarningCaption, Icon::Warning);
}

// Overwrites the working copy, so callers with edits to protect must ask MaySwitchStyle first.
template <typename StyleDlg>
void CStyledObjectDlg<StyleDlg>::SelectStyle(int index) {
    m_nCurSel = index;
    m_workingStyle = *m_styles[index];
    SetValue(kIdUseAsDefault, IsDefault(m_workingStyle));
    ShowStyles();
}

template <typename StyleDlg>
void CStyledObjectDlg<StyleDlg>::AddUntitledStyle(const Style& look) {
    // At most one entry is made per dialog. A second call overwrites it instead of adding another,
    // and it stays at index 0 because nothing is inserted before it later.
    if (m_pNewStyle) {
        *m_pNewStyle = look;
    } else {
        m_pNewStyle = CopyOf(look);
        m_styles.insert(m_styles.begin(), m_pNewStyle);
    }
    // The insertion has moved the other entries down by one, so m_nCurSel is out of step until
    // this call sets it.
    SelectStyle(0);
}

// Returns nothing if the user cancels or leaves no level checked. The editor keeps a reference to
// `look`, so callers must not change it meanwhile; they assign the result only after this returns.
template <typename StyleDlg>
auto CStyledObjectDlg<StyleDlg>::EditStyle(const Style& look, StyleUse use)
    -> std::optional<Style> {
    StyleDlg editor(look, use);
    if (!editor.DoModal()) return std::nullopt;
    const Style edited = editor.GetResult();
    if (edited.m_wLevelMask == 0) {
        ShowWarning(
            QString("A %1 style must be displayed on at least 1 map level. Changes were not "
                    "accepted.")
                .arg(m_texts.style));
        return std::nullopt;
    }
    // Taken over only with an accepted result, so a cancelled edit keeps the earlier answer.
    m_bApplyToAll = editor.m_bApplyToAll;
    return edited;
}

template <typename StyleDlg>
void CStyledObjectDlg<StyleDlg>::OnStyleChosen() {
    const int index = GetValue(kIdStyleList);
    // Picking the current entry again is not a switch: it must neither ask nor reload the entry
    // over the edits.
    if (index == m_nCurSel) return;
    if (MaySwitchStyle()) {
        SelectStyle(index);
    } else {
        // The list already shows the refused entry, so it is set back to the one still in use.
        SetValue(kIdStyleList, m_nCurSel);
    }
}

/// A new style starts from the untitled entry if there is one, else from the chosen look.
template <typename StyleDlg>
void CStyledObjectDlg<StyleDlg>::OnNewStyle() {
    const bool switchesToUntitled = m_styles.front()->m_strName.isEmpty() && m_nCurSel != 0;
    if (switchesToUntitled && !MaySwitchStyle()) return;
    Style start = switchesToUntitled ? *m_styles.front() : m_workingStyle;
    // The copy may come from a named style, whose name the new one must not start with.
    start.m_strName.clear();
    if (const std::optional<Style> edited = EditStyle(start, StyleUse::New)) {
        AddUntitledStyle(*edited);
        accept();
    }
}

template <typename StyleDlg>
void CStyledObjectDlg<StyleDlg>::OnModifyStyle() {
    const std::optional<Style> edited = EditStyle(m_workingStyle, StyleUse::Modify);
    if (!edited) return;
    // Edits meant for all objects, or made to an unnamed entry, stay in the working copy under the
    // same entry. Otherwise they move to the new entry at index 0, so the named style keeps its
    // look for the objects that share it.
    if (m_bApplyToAll || m_styles[m_nCurSel]->m_strName.isEmpty()) {
        m_workingStyle = *edited;
        ShowStyles();
    } else {
        AddUntitledStyle(*edited);
    }
    accept();
}

template <typename StyleDlg>
void CStyledObjectDlg<StyleDlg>::OnDelete() {
    if (!AskOkCancel(QString("Permanently delete this %1?").arg(m_texts.object), kWarningCaption,
                     Icon::Warning))
        return;
    m_nAction = ObjectAction::Delete;
    EndDialog(Accepted);
}

// To be called once, after the dialog was accepted, since it changes the shared list.
template <typename StyleDlg>
auto CStyledObjectDlg<StyleDlg>::ApplyStyle() -> Style* {
    StyleRef<Style> style = m_styles[m_nCurSel];
    const bool changed = m_workingStyle.Compare(*style) != 0;
    // Three outcomes: a new entry, or a change not meant for all, becomes a fresh copy in the
    // list; a change meant for all is written into the shared style itself; with no change the
    // entry is returned as it is.
    if (style.Get() == m_pNewStyle.Get() || (changed && !m_bApplyToAll)) {
        style = CopyOf(m_workingStyle);
        m_list.InsertStyle(style);
    } else if (changed) {
        *style = m_workingStyle;
    }
    // Comes last so that the default is the style the object ends up with. A cleared box does not
    // remove an existing default.
    if (m_bUseAsDefault) m_list.SetDefault(style);
    return style;
}

// The member bodies are visible only here, so each further kind of style needs a line here and its
// extern counterpart in the header.
template class CStyledObjectDlg<CRouteStyleDlg>;
template class CStyledObjectDlg<CAzimuthStyleDlg>;
template class CStyledObjectDlg<CSymbolStyleDlg>;
template class CStyledObjectDlg<CTextStyleDlg>;

}  // namespace kest
