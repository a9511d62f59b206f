/*
 * Builds the editors for routes, direction lines, symbols and text labels on top of
 * CStyledObjectDlg, which gets the wording, the list of styles and the current style. The
 * constructors copy what can be edited from the object into members and tie controls to them; the
 * object is taken by const reference and stays untouched. The caller reads the members and
 * `m_nAction` after the dialog closes.
 */
#include "document/ui/object_dlgs.h"

#include "document/objects/kest_group.h"
#include "document/position_text.h"
#include "document/styles/kest_style_table.h"
#include "document/ui/location_editing.h"
#include "prefs/kest_prefs.h"

namespace kest {
namespace {

enum Id {
    kIdLocation = 3,
    kIdName = 1027,
    kIdLength = 1028,
    // The entries below count up from this one, to 1217 for kIdFlyOver, so one inserted between
    // them shifts the ids after it.
    kIdBuildProfile = 1213,
    kIdAddLabel,
    kIdGpsRoute,
    kIdSplit,
    kIdFlyOver,
};

constexpr int kMaxNameChars = 255;
constexpr int kMaxTextChars = 1024;

constexpr ObjectDlgTexts kRouteTexts{"KEST! Route", "route", "route", "Ne&w Style...",
                                     "Show this &editor each time a new route is created"};
constexpr ObjectDlgTexts kAzimuthTexts{"KEST! Direction Line", "direction line", "direction line",
                                       "Ne&w Style...",
                                       "Show this &editor each time a direction line is created"};
constexpr ObjectDlgTexts kSymbolTexts{"KEST! Symbol", "symbol", "symbol", "&New Style...",
                                      "Show this &editor each time a new symbol is created"};
constexpr ObjectDlgTexts kTextTexts{"KEST! Text", "text label", "text", "&New Style...", nullptr};

QString DescribeLengthAndDirection(const CKestAzimuth& line) {
    // A line without points falls back on its own position, as front() must not be called on an
    // empty list.
    const CGeoPoint start = line.m_arPoints.empty() ? line.GetPosition() : line.m_arPoints.front();
    return FormatUserDistance(line.m_nDistance, UnitSuffix::kLong) + ", " +
           FormatBearing(line.GetSegmentAzimuth(0), static_cast<uint16_t>(Prefs().AzimuthDisplay),
                         start);
}

QPushButton* LocationButton(Dialog& dialog, CGeoPoint& location, const QString& caption) {
    // The action runs after this function has returned, so `location` must be a member of the
    // dialog, while the caption is copied. The result of EditNoteLocation can be ignored, because
    // Cancel leaves `location` as it was; the focus goes to OK in both cases.
    return dialog.Button(kIdLocation, "&Location...", [&dialog, &location, caption] {
        EditNoteLocation(location, nullptr, false, caption);
        dialog.Control(kIdOk)->setFocus();
    });
}

}  // namespace

CRouteDlg::CRouteDlg(const CKestRoute& route, const LineActions& offered)
    : CStyledObjectDlg(kRouteTexts, GetStyleTable().m_lstRouteStyles, route.m_pStyle),
      m_strName(route.m_strName),
      m_strLengthText(FormatUserDistance(route.m_nLength, UnitSuffix::kLong)) {
    // Adding a label and making a GPS route do not depend on the caller; the other three actions
    // follow `offered`.
    SetObjectContent(
        {Fields({{"&Name:", TextEdit(kIdName, m_strName, kMaxNameChars)},
                 {"Length:", ReadOnlyEdit(kIdLength, m_strLengthText)}})},
        {ActionButton(kIdFlyOver, "&3D Fly-Over", ObjectAction::FlyOver, offered.flyOver),
         ActionButton(kIdBuildProfile, "&Build Profile", ObjectAction::BuildProfile,
                      offered.buildProfile),
         ActionButton(kIdAddLabel, "&Add Label", ObjectAction::AddLabel),
         ActionButton(kIdGpsRoute, "&GPS Route...", ObjectAction::GpsRoute),
         ActionButton(kIdSplit, "Split in &2", ObjectAction::Split, offered.split)});
}

CAzimuthDlg::CAzimuthDlg(const CKestAzimuth& line, const LineActions& offered)
    : CStyledObjectDlg(kAzimuthTexts, GetStyleTable().m_lstAzimuthStyles, line.m_pStyle),
      m_strName(line.m_strName),
      m_strLengthText(DescribeLengthAndDirection(line)) {
    QLineEdit* length = ReadOnlyEdit(kIdLength, m_strLengthText);
    // Only a label with a buddy shows "&&" as one ampersand.
    QLabel* lengthLabel = Label("Length && Direction:");
    lengthLabel->setBuddy(length);
    SetObjectContent(
        {Grid({{"&Name:", TextEdit(kIdName, m_strName, kMaxNameChars)}, {lengthLabel, length}})},
        {ActionButton(kIdBuildProfile, "&Build Profile", ObjectAction::BuildProfile,
                      offered.buildProfile),
         ActionButton(kIdAddLabel, "&Add Label", ObjectAction::AddLabel)});
}

CSymbolDlg::CSymbolDlg(const CKestSymbol& symbol)
    : CStyledObjectDlg(kSymbolTexts, GetStyleTable().m_lstSymbolStyles, symbol.m_pStyle),
      m_location(symbol.GetPosition()) {
    SetObjectContent({}, {LocationButton(*this, m_location, "Symbol Location")});
}

CTextDlg::CTextDlg(const CKestText& label)
    : CStyledObjectDlg(kTextTexts, GetStyleTable().m_lstTextStyles, label.m_pStyle),
      m_strText(label.m_strText),
      m_location(label.GetPosition()) {
    SetObjectContent({Fields({{"Enter &Text:", TextEdit(kIdName, m_strText, kMaxTextChars)}})},
                     {LocationButton(*this, m_location, "Text Location")});
}

// In this editor kIdName is the field for the label's text, as a label has no name to edit.
void CTextDlg::OnInitDialog() { FocusControl(*Control(kIdName)); }

bool CTextDlg::OnOK() {
    // The editor still closes as with OK. Run then skips its level warning for Delete, and Edit
    // passes the action on to its caller.
    if (m_strText.isEmpty()) m_nAction = ObjectAction::Delete;
    return true;
}

}  // namespace kest
