/*
 * Runs the editor for one object and, once the user has agreed, moves the result into the object.
 * Each Edit function purges the style table first, builds the editor from it, lets Run settle the
 * style, and then copies the remaining entries. When Run returns false, the edit ends before the
 * object's own fields are written.
 */
#include "document/ui/object_editing.h"

#include "document/document_hosts.h"
#include "document/objects/kest_group.h"
#include "document/styles/kest_style_table.h"
#include "document/ui/object_dlgs.h"
#include "platform/services/prompts.h"
#include "prefs/kest_prefs.h"

namespace kest {
namespace {

bool IsShownOrAccepted(const CKestStyle& style, const QString& object) {
    // With no map view there is no current level to warn about.
    const CViewGeometry* view = GetMapGeometry();
    return !view || style.IsShownOnLevel(view->GetLevel()) ||
           AskOkCancel("Using the style you have chosen, the " + object +
                           " will not be displayed on the current map level.",
                       kWarningCaption, Icon::Warning);
}

/// Runs an object's editor and settles its style. False when the object is to stay as it was.
template <typename Editor>
bool Run(Editor& editor, StyleRef<typename Editor::Style>& style, int& showPreference,
         const QString& object) {
    editor.m_bShowEditor = showPreference != 0;
    if (!editor.DoModal()) return false;
    // Stored as soon as the editor closes with OK, so it holds even if the user then refuses the
    // level warning.
    showPreference = editor.m_bShowEditor;
    // An object about to be deleted needs no warning.
    if (editor.m_nAction != ObjectAction::Delete &&
        !IsShownOrAccepted(editor.GetWorkingStyle(), object))
        return false;
    // Comes last, so that a refused warning leaves the object's style as it was.
    style = editor.ApplyStyle();
    return true;
}

}  // namespace

ObjectAction Edit(CKestRoute& route, const LineActions& offered) {
    GetStyleTable().PurgeStyles();
    CRouteDlg editor(route, offered);
    if (!Run(editor, route.m_pStyle, Prefs().ShowRouteProperties, "route"))
        return ObjectAction::Cancel;
    route.m_strName = editor.m_strName;
    return editor.m_nAction;
}

ObjectAction Edit(CKestAzimuth& line, const LineActions& offered) {
    GetStyleTable().PurgeStyles();
    CAzimuthDlg editor(line, offered);
    if (!Run(editor, line.m_pStyle, Prefs().ShowAzimuthProperties, "direction line"))
        return ObjectAction::Cancel;
    line.m_strName = editor.m_strName;
    return editor.m_nAction;
}

ObjectAction Edit(CKestSymbol& symbol) {
    GetStyleTable().PurgeStyles();
    CSymbolDlg editor(symbol);
    if (!Run(editor, symbol.m_pStyle, Prefs().ShowSymbolProperties, "symbol"))
        return ObjectAction::Cancel;
    symbol.SetPosition(editor.m_location);
    // The extent depends on the style, which Run may just have replaced, so it is taken from the
    // new one.
    symbol.m_rcPixelExtent = symbol.m_pStyle->GetSymbolRect();
    return editor.m_nAction;
}

ObjectAction Edit(CKestText& label) {
    GetStyleTable().PurgeStyles();
    CTextDlg editor(label);
    if (!Run(editor, label.m_pStyle, Prefs().ShowTextProperties, "Text"))
        return ObjectAction::Cancel;
    label.m_strText = editor.m_strText;
    label.SetPosition(editor.m_location);
    return editor.m_nAction;
}

bool EditStreetLabelStyle() {
    CKestTextStyle& style = *GetStyleTable().GetStreetLabelStyle();
    CTextStyleDlg editor(style, StyleUse::StreetLabels);
    if (!editor.DoModal()) return false;
    // Overwrites the table's own style in place instead of exchanging a reference.
    style = editor.GetResult();
    return true;
}

}  // namespace kest
