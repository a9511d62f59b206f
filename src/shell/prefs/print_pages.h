#pragma once

// The pages below "Printing / Exporting". All but the last work on the print/export area and the
// page setup, which would overwrite a value that went straight into the preferences.

#include "shell/prefs/pref_page.h"

namespace kest {

class CMapSheet;
class CPrintFeature;
struct SheetSettings;

class CPrefPagePrintMarginalia final : public CPrefPage {
public:
    explicit CPrefPagePrintMarginalia(CMapSheet& sheet);
    void WriteBack() override;

private:
    enum ControlId {
        kIdDefaultHeader = 1302,
        kIdHeaderOn = 1303,
        kIdHeader = 1304,
        kIdInsertDate = 1305,
        kIdInsertTitle = 1306,
        kIdInsertCenter = 1307,
    };

    void Insert(const QString& text);
    void UseDefaultHeader();

    CMapSheet& m_sheet;
    const QString m_headerBefore;
    QString m_header = m_headerBefore;
};

class CPrefPagePrintNotes final : public CPrefPage {
public:
    explicit CPrefPagePrintNotes(SheetSettings& settings);
};

class CPrefPagePrintMag final : public CPrefPage {
public:
    explicit CPrefPagePrintMag(SheetSettings& settings);
    void WriteBack() override;

private:
    enum ControlId { kIdPercent = 1100, kIdScale = 1101, kIdByPercent = 1110, kIdByScale = 1112 };
    /// After the first, in the order of CustomScaleMode.
    enum Mode : int { kSuggested, kFitOnePage, kScale, kPercent };

    SheetSettings& m_settings;
    Mode m_mode;
    double m_percent;
};

class CPrefPagePrintMisc final : public CPrefPage {
public:
    explicit CPrefPagePrintMisc(CPrintFeature& printing);
    void WriteBack() override;

private:
    enum ControlId { kIdPortrait = 1317, kIdLandscape = 1318 };

    void OnPageSetup();

    CPrintFeature& m_printing;
    bool m_attachNotes;
    bool m_landscape;
};

class CPrefPagePrintPro final : public CPrefPage {
public:
    CPrefPagePrintPro();
};

}  // namespace kest
