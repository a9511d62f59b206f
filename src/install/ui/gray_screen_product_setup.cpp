/*
 * Builds a dialog that explains a blank map and offers three radio buttons, which share the field
 * m_choice. The caller sets m_bEditionLacksLevel between construction and running the dialog, and
 * reads m_choice afterwards.
 */
#include "install/ui/gray_screen_product_setup.h"

namespace kest {
namespace {

constexpr char kNoMapHere[] =
    "None of the maps that you have installed covers this area at this level. Zoom out to see a "
    "less detailed map.";
constexpr char kNoMapInEdition[] =
    "The Roamwell edition of KEST! has no maps for this zoom level. Zoom out to see a less "
    "detailed map.";

}  // namespace

CGrayScreenProductSetup::CGrayScreenProductSetup(QWidget* parent)
    : Dialog("No Map Available", parent) {
    SetContent(Column({
        WithId(kIdHeading, Paragraph(kNoMapHere)),
        Group("What would you like to do?",
              Column({
                  RadioButton(kIdContinue, "&Continue without a map here.", m_choice,
                              Choice::kContinue),
                  RadioButton(kIdGoOnline, "Go &online to learn about KEST! map products.",
                              m_choice, Choice::kGoOnline),
                  RadioButton(kIdDontAskAgain, "&Don't ask me again during this session.", m_choice,
                              Choice::kDontAskAgain),
              })),
    }));
}

void CGrayScreenProductSetup::OnInitDialog() {
    // The heading is settled here because m_bEditionLacksLevel still has its default of false
    // while the constructor runs. The text given there only holds the place.
    SetText(kIdHeading, m_bEditionLacksLevel ? kNoMapInEdition : kNoMapHere);
}

}  // namespace kest
