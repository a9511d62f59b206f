/*
 * Collects the rules for naming a batch of waypoints and shows a sample name that follows the
 * entries. The public members hold both the starting values and the answers. Changes to the
 * prefix, the choice or the count of characters lead to UpdateExample, which reads the controls
 * directly because the members may lag behind them.
 */
#include "document/ui/waypoint_naming_dlg.h"

#include <algorithm>

namespace kest {
namespace {

enum Id {
    kIdNumbers = 1048,
    kIdPrefix = 1147,
    kIdPlaceName = 1148,
    kIdPlaceChars = 1149,
    kIdAlsoMessage = 1151,
    kIdMessageChars = 1152,
    kIdExample = 1153,
};

constexpr int kMaxChars = 64;
constexpr Space kIndent{20};

}  // namespace

CWaypointNamingDlg::CWaypointNamingDlg() : Dialog("Options for Naming Waypoints") {
    QLineEdit* example = ReadOnlyEdit(kIdExample, m_strExample);
    example->setAlignment(Qt::AlignCenter);
    // Only the display is in capitals; the text in m_strExample keeps its case.
    QFont capitals = example->font();
    capitals.setCapitalization(QFont::AllUppercase);
    example->setFont(capitals);
    SetContent(Column(
        {Row({"Name waypoints using the prefix characters:",
              Grow(TextEdit(kIdPrefix, m_strPrefix, kMaxChars))}),
         Row({kIndent,
              RadioButton(kIdPlaceName, "followed by the first", m_nNaming, Naming::PlaceName),
              IntEdit(kIdPlaceChars, m_nPlaceChars, 0, kMaxChars), "characters of the place name",
              kStretch}),
         Row({kIndent,
              RadioButton(kIdNumbers, "followed by default numbers", m_nNaming, Naming::Numbers)}),
         Row({"Example Name:", Grow(example)}), HorizontalRule(),
         Row({CheckBox(kIdAlsoMessage, "Also use the first", m_bAlsoMessage),
              IntEdit(kIdMessageChars, m_nMessageChars, 0, kMaxChars),
              "characters of the place name for the waypoint message", kStretch}),
         kStretch}));
    SetText(kIdOk, "Create All");

    // Typing a count implies the choice that uses it, so that choice is selected for the user.
    OnChange({kIdPlaceChars}, [this] { SetValue(kIdPlaceName, true); });
    OnChange({kIdPrefix, kIdPlaceName, kIdPlaceChars, kIdNumbers}, [this] { UpdateExample(); });
    // The count for the message matters only while its box is checked, so it is enabled along with
    // it.
    OnChange({kIdAlsoMessage},
             [this] { EnableControls({kIdMessageChars}, IsChecked(kIdAlsoMessage)); });
}

void CWaypointNamingDlg::OnInitDialog() {
    // With Focus::None, none of the three applies and the focus stays where it is by default.
    if (m_nFocus == Focus::Prefix) FocusControl(*Control(kIdPrefix));
    if (m_nFocus == Focus::PlaceChars) FocusControl(*Control(kIdPlaceChars));
    if (m_nFocus == Focus::MessageChars) FocusControl(*Control(kIdMessageChars));
}

void CWaypointNamingDlg::UpdateExample() {
    // Text that is not a number counts as 0. A negative count is raised to 0, because left() would
    // return the whole string for it. With the prefix "WP", the place "Harbor" and a count of 3,
    // the example is "WPHar"; a count of 10 takes the whole place name.
    const QString ending = IsChecked(kIdPlaceName)
                               ? m_strExamplePlace.left(std::max(GetText(kIdPlaceChars).toInt(), 0))
                               : QString::number(m_nExampleNumber);
    m_strExample = GetText(kIdPrefix) + ending;
    SetText(kIdExample, m_strExample);
}

}  // namespace kest
