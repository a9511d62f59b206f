/*
 * Builds the dialog that shows the export terms above two radio buttons. The choice starts at -1
 * with OK disabled, and either button enables OK, so the dialog cannot be confirmed without an
 * answer.
 */
#include "print/export_license_dlg.h"

#include <QPlainTextEdit>

namespace kest {
namespace {

constexpr char kTerms[] =
    "TERMS OF USE FOR GEOREFERENCED MAP EXPORTS\n\n"
    "1. You may use the exported images in other software, for your own purposes or within your "
    "organization.\n\n"
    "2. You may show them in reports and presentations, with the credit \"Created with KEST! by "
    "Vellora Maps\".\n\n"
    "3. You may not sell them, or pass them on as map data, without the written permission of "
    "Vellora Maps.\n\n"
    "4. Maps can be out of date or wrong. The images come without warranty, and must not be your "
    "only means of navigation.";

}  // namespace

CExportLicenseDlg::CExportLicenseDlg() : Dialog("License Agreement") {
    auto* terms = WithId(kIdTerms, new QPlainTextEdit(kTerms));
    terms->setReadOnly(true);
    // Measured in the dialog's font, about 70 characters by 17 lines, so that the box grows with
    // larger text.
    terms->setMinimumSize(70 * fontMetrics().averageCharWidth(), 17 * fontMetrics().height());
    // The order matters: m_nChoice receives the index of the button, and AskForAgreement takes 0
    // as consent.
    const LayoutItems choices = RadioButtons(
        m_nChoice, {{kIdAgree, "I agree to the terms of the license agreement."},
                    {kIdDecline, "I do not agree to the terms of the license agreement."}});
    SetContent(Column(
        {"Please read these terms before you export a GeoTIFF.", Grow(terms), Column(choices)}));
    // Declining enables OK as well; AskForAgreement then returns false.
    OnChange({kIdAgree, kIdDecline}, [this] { EnableControls({kIdOk}, true); });
}

}  // namespace kest
