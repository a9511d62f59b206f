/*
 * Builds the pages for marginalia, notes, magnification, orientation and GeoTIFF export, and
 * carries their values back to the sheet, the page setup or the preferences. Values that need no
 * conversion are bound to their setting with FieldFor and left to the base class. The others live
 * in members that the constructor derives from the settings; the page's own WriteBack runs the
 * base version first and then converts them back.
 */
#include "shell/prefs/print_pages.h"

#include "platform/services/prompts.h"
#include "prefs/kest_prefs.h"
#include "shell/printing/print_feature.h"

namespace kest {
namespace {

constexpr int kMaxHeaderChars = 255;
// Denominators: a scale may lie between 1:10,000 and 1:10,000,000.
constexpr int kMinScale = 10'000;
constexpr int kMaxScale = 10'000'000;
// From a quarter of the normal size to four times that size.
constexpr double kMinPercent = 25;
constexpr double kMaxPercent = 400;

}  // namespace

// The edit shows the formatted header, not the template. m_header is initialised from
// m_headerBefore, which must therefore stay declared ahead of it.
CPrefPagePrintMarginalia::CPrefPagePrintMarginalia(CMapSheet& sheet)
    : m_sheet(sheet), m_headerBefore(sheet.FormatHeader()) {
    SheetSettings& settings = sheet.Settings();
    SetItems(
        {Paragraph("Select additional items that you want to include with the map when printing or "
                   "exporting."),
         Space{4}, CheckBox(kIdHeaderOn, "Header:", FieldFor(settings.Header)),
         Indented(
             Column({TextEdit(kIdHeader, m_header, kMaxHeaderChars),
                     Row({Label("Insert:"),
                          Button(kIdInsertDate, "&Date", [this] { Insert(m_sheet.GetDateText()); }),
                          Button(kIdInsertTitle, ".kso &Filename",
                                 [this] { Insert(m_sheet.GetTitleText()); }),
                          Button(kIdInsertCenter, "&Location",
                                 [this] { Insert(m_sheet.GetCenterText()); }),
                          kStretch,
                          Button(kIdDefaultHeader, "Use Default Header",
                                 [this] { UseDefaultHeader(); })})})),
         Space{4}, CheckBox(1308, "Grid Labels", FieldFor(settings.GridLabels)),
         CheckBox(1314, "Elevation Profile", FieldFor(settings.ElevationProfile))});
    // The second list names the control whose change makes the condition be tested again.
    EnableWhile({kIdHeader, kIdDefaultHeader, kIdInsertDate, kIdInsertTitle, kIdInsertCenter},
                {kIdHeaderOn}, [this] { return IsChecked(kIdHeaderOn); });
    // The edit would lose its selection to a button that took the focus.
    for (const int id : {kIdInsertDate, kIdInsertTitle, kIdInsertCenter})
        Control(id)->setFocusPolicy(Qt::TabFocus);
}

// Puts the text at the cursor, in place of any selection. The test covers the whole header,
// selected part included: with "Trip Ridge.kso" in the edit, inserting "Ridge.kso" gives the
// warning and changes nothing.
void CPrefPagePrintMarginalia::Insert(const QString& text) {
    QLineEdit& edit = *Control<QLineEdit>(kIdHeader);
    if (edit.text().contains(text))
        ShowWarning("The header already contains this text.");
    else
        edit.insert(text);
    edit.setFocus();
}

// Replaces the whole header, unlike Insert, and puts in the date and title as they are now.
void CPrefPagePrintMarginalia::UseDefaultHeader() {
    SetText(kIdHeader,
            "KEST! map printed on " + m_sheet.GetDateText() + " from " + m_sheet.GetTitleText());
}

// m_header takes the edit's text when the page is left or on OK, so on a page that was never shown
// it still equals m_headerBefore. So does a header that was edited and then typed back; in both
// cases the template stays as it is.
void CPrefPagePrintMarginalia::WriteBack() {
    CPrefPage::WriteBack();
    // Past midnight the date in an untouched header would no longer turn into its placeholder.
    if (m_header != m_headerBefore) m_sheet.SetHeaderTemplate(m_header);
}

CPrefPagePrintNotes::CPrefPagePrintNotes(SheetSettings& settings) {
    SetItems({CheckBox(1501, "Include Photos", FieldFor(settings.Photos)),
              CheckBox(1503, "Include Coordinates", FieldFor(settings.NoteCoords)),
              CheckBox(1504, "Wrap text around photo", FieldFor(settings.NoteWrap)),
              CheckBox(1505, "Omit shortcuts from printout", FieldFor(settings.OmitShortcuts))});
}

// Mode has one value ahead of those of CustomScaleMode, hence the offset of kFitOnePage, which is
// 1: a CustomScaleType of 2 becomes 3, kPercent. Without UseCustomScale the stored type is
// ignored. The percentage goes through QString::number, which keeps six significant digits, so the
// float nearest to 33.3 comes back as the double 33.3.
CPrefPagePrintMag::CPrefPagePrintMag(SheetSettings& settings)
    : m_settings(settings),
      m_mode(settings.UseCustomScale
                 ? static_cast<Mode>(kFitOnePage + static_cast<int>(settings.CustomScaleType))
                 : kSuggested),
      // By way of text, so that 33.3 does not show as 33.2999992.
      m_percent(QString::number(settings.CustomMag).toDouble()) {
    SetItems(
        {RadioButton(1313, "Print maps using the suggested magnification", m_mode, kSuggested),
         RadioButton(1111, "Magnify or reduce maps to exactly fit 1 printed page", m_mode,
                     kFitOnePage),
         Row({RadioButton(kIdByScale, "Print maps at a scale of 1:", m_mode, kScale),
              IntEdit(kIdScale, FieldFor(settings.CustomScale), kMinScale, kMaxScale), kStretch}),
         Row({RadioButton(kIdByPercent, "Print maps using a scaling factor of:", m_mode, kPercent),
              RealEdit(kIdPercent, m_percent, kMinPercent, kMaxPercent), "%", kStretch})});
    // Editing a number also chooses the mode it belongs to, so that the entry takes effect without
    // a click on the radio button.
    OnChange({kIdScale}, [this] { SetValue(kIdByScale, 1); });
    OnChange({kIdPercent}, [this] { SetValue(kIdByPercent, 1); });
}

void CPrefPagePrintMag::WriteBack() {
    CPrefPage::WriteBack();
    // Stored in every mode, so the percentage is still there when the user comes back to it.
    m_settings.CustomMag = static_cast<float>(m_percent);
    m_settings.UseCustomScale = m_mode != kSuggested;
    // The reverse of the constructor's offset: kPercent, 3, is stored as 2. For kSuggested the
    // result would be -1, which is no scale type, so the earlier type is kept.
    if (m_settings.UseCustomScale)
        m_settings.CustomScaleType = static_cast<CustomScaleMode>(m_mode - kFitOnePage);
}

// The page setup speaks of portrait and the field of landscape, hence the negation here and again
// in WriteBack. False selects the first of the two radio buttons, Portrait.
CPrefPagePrintMisc::CPrefPagePrintMisc(CPrintFeature& printing)
    : m_printing(printing),
      m_attachNotes(printing.GetSheet().AreNotesAttached()),
      m_landscape(!printing.GetPageSetup().IsPortrait()) {
    SheetSettings& settings = printing.GetSheet().Settings();
    SetItems({CheckBox(1295, "Lock Selection To One Full Page", FieldFor(settings.FullPage)),
              CheckBox(1474, "Snap Selection To Grid", FieldFor(settings.SnapToGrid)),
              CheckBox(1502, "Print Relevant Notes When Printing Maps", m_attachNotes),
              CheckBox(1296, "Output In Grayscale", FieldFor(settings.Greyscale)), Space(),
              Group("Orientation",
                    Row({Column(RadioButtons(m_landscape, {{kIdPortrait, "Portrait"},
                                                           {kIdLandscape, "Landscape"}})),
                         kStretch, Button(1297, "Page Setup...", [this] { OnPageSetup(); })}))});
}

// The page setup dialog works on the live setup, so a change made there counts at once and not
// only after OK in the preferences. The radio buttons are then set to the setup's orientation;
// otherwise WriteBack would put the old one back. This happens after a cancelled dialog too, which
// drops a choice made on this page but not yet stored.
void CPrefPagePrintMisc::OnPageSetup() {
    CPageSetup& setup = m_printing.GetPageSetup();
    if (setup.DoPageSetup()) m_printing.OnSettingsChanged();
    SetValue(setup.IsPortrait() ? kIdPortrait : kIdLandscape, 1);
}

void CPrefPagePrintMisc::WriteBack() {
    CPrefPage::WriteBack();
    m_printing.GetPageSetup().SetPortrait(!m_landscape);
    m_printing.GetSheet().SetAttachNotes(m_attachNotes);
}

CPrefPagePrintPro::CPrefPagePrintPro() {
    // The unnumbered ids run on from 1465, so kIdNad83 is 1470, directly below the 1471 of the
    // first file check box. One more entry here would collide with it.
    enum { kIdAsDisplayed = 1465, kIdAsChosen, kIdGeographic, kIdUtm, kIdNad27, kIdNad83 };
    PrintPrefs& prefs = Prefs().PrintSettings;
    SetItems(
        {WithId(1537,
                Paragraph("As a KEST! Outpress Pro user, you can output GeoTIFFs for use in 3rd "
                          "party software applications. Choose your preferred output options "
                          "below.")),
         Group("Optional compression",
               Column(RadioButtons(FieldFor(prefs.ProExportComp),
                                   {{1449, "No compression"}, {1451, "PackBits compression"}}))),
         Group("Additional files",
               Column({CheckBox(1471, ".tfw file", FieldFor(prefs.ProExportTFW)),
                       CheckBox(1472, ".prj file", FieldFor(prefs.ProExportPRJ)),
                       CheckBox(1473, ".tab file", FieldFor(prefs.ProExportTAB))})),
         Group(
             "Projection and Datum",
             Column(
                 {Column(RadioButtons(FieldFor(prefs.ProExportUseCurrentCS),
                                      {{kIdAsDisplayed, "Use current coordinate display settings"},
                                       {kIdAsChosen, "Use the following settings:"}})),
                  Indented(Row(
                      {Column(RadioButtons(
                           FieldFor(prefs.ProExportCS),
                           {{kIdGeographic, "Geographic (Lat/Lon)"}, {kIdUtm, "UTM"}})),
                       Column(RadioButtons(FieldFor(prefs.ProExportDatum),
                                           {{kIdNad27, "NAD 27"}, {kIdNad83, "NAD 83"}}))}))}))});
    // Both radio buttons are watched because choosing either one changes whether kIdAsChosen is
    // checked.
    EnableWhile({kIdGeographic, kIdUtm, kIdNad27, kIdNad83}, {kIdAsDisplayed, kIdAsChosen},
                [this] { return IsChecked(kIdAsChosen); });
}

}  // namespace kest
