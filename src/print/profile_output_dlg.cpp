/*
 * Lays out the options for a profile's output, with a button that opens the page setup from inside
 * the dialog.
 */
#include "print/profile_output_dlg.h"

#include <QCheckBox>
#include <QLineEdit>

#include "print/page_setup.h"

namespace kest {

CProfileOutputDlg::CProfileOutputDlg(CPageSetup& pageSetup)
    : Dialog("Elevation Profile Output Options") {
    constexpr int kMaxHeaderLength = 255;
    QLineEdit* text = TextEdit(kIdHeaderText, m_strHeader, kMaxHeaderLength);
    text->setMinimumWidth(45 * fontMetrics().averageCharWidth());
    SetContent(Column({Row({CheckBox(kIdHeader, "&Header:", m_bHeader), Grow(text)}),
                       CheckBox(kIdColor, "Output in &color", m_bColor)}));
    AddButton(kIdPageSetup, "&Page Setup...", [&pageSetup] { pageSetup.DoPageSetup(); });
    // The header text can be edited only while its box is ticked. OnInitDialog sets the same state
    // when the dialog opens.
    OnChange({kIdHeader}, [this] { EnableHeaderText(); });
}

}  // namespace kest
