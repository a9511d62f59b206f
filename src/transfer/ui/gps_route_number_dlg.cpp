/*
 * Binds the number and the short-leg choice to the caller's form, and shows the route's name
 * read-only.
 */
#include "transfer/ui/gps_route_number_dlg.h"

namespace kest {

CGpsRouteNumberDlg::CGpsRouteNumberDlg(RouteNumberForm& form)
    : Dialog("Route Number in GPS Receiver") {
    constexpr int kHighestNumber = 999;
    SetContent(Column(
        {Paragraph("A route that your receiver has under the same number will be replaced.", 50),
         Fields(
             {{"Route:", ReadOnlyEdit(kIdRouteName, form.routeName)},
              {"&Number:", Row({IntEdit(kIdNumber, form.number, 1, kHighestNumber), kStretch})}}),
         CheckBox(kIdDropShortLegs, "My GPS doesn't allow route legs shorter than 0.15 miles.",
                  form.dropShortLegs)}));
    // The question about short legs arises only for a route that has some, so otherwise its box
    // stays hidden.
    ShowControls({kIdDropShortLegs}, form.hasShortLegs);
    FocusControl(*Control(kIdNumber));
}

}  // namespace kest
