#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <map>

// Every field is named after its element in the preferences file, except that a leading "3d" moves
// to the end. Switches hold 0 or 1; colours are 0xBBGGRR. No range is checked here.

namespace kest {

struct ImportExportPrefs {
    QString GPXExportFormat = "1.0";
};

/// The receiver, its connection and its limits.
struct GpsSettingsPrefs {
    QString Receiver = "Garmin";
    int Model = 0;
    /// Three Garmin record types of three digits each, or a code of the maker.
    int ProtocolCode = 108202108;
    int Port = 1;
    int BaudRate = 9600;
    int UseUSB = 1;
    QString AcceptedChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 -+&',.!#$?*/():;";
    int MaxMsgChars = 32;
    int MaxRouteChars = 10;
    int MaxWaypointChars = 20;
    int MaxLegs = 9998;
    int MaxRoutes = 9999;
    int MaxTrackPoints = 99999;
    int MaxWaypoints = 99999;
};

/// The choices of the import wizard.
struct GpsImportPrefs {
    static constexpr int kIgnoredColumn = 400;
    static constexpr std::array<int, 16> AllColumnsIgnored() {
        std::array<int, 16> columns{};
        columns.fill(kIgnoredColumn);
        return columns;
    }

    int Source = 0;
    char Delimeter = ',';  ///< Spelled as in the file.
    int FirstLine = 1;
    int Waypoints = 1;
    int Routes = 0;
    int Tracks = 0;
    int TracksAsRoutes = 0;
    float MinTrackGap = 5280.0;    ///< Feet between two points above which a new track begins.
    int TrackGapsGarminStyle = 0;  ///< Split tracks where the receiver does, not by distance.
    int NAD83 = 1;
    int LocalTime = 0;
    int UseWaypointFilter = 0;
    QString WaypointFilter = "Waypoint";
    QString RouteBeginFilter;
    QString RouteEndFilter;
    int RouteNameCol = 1;
    /// The field code of each column of a text import.
    std::array<int, 16> Column = AllColumnsIgnored();
};

/// The choices of the export wizard.
struct GpsExportPrefs {
    int Destination = 0;
    int NAD83 = 1;
    int LocalTime = 0;
    int ExportFormat = 0;
    QString KSGPath;
    QString TXTPath;
};

/// In thousandths of an inch.
struct PageMargins {
    int L = 500;
    int T = 500;
    int R = 500;
    int B = 500;
};

/// Kept by the print/export area and the page setup, which are listeners: change it through them.
struct PrintPrefs {
    PageMargins Margins;
    int Portrait = 1;
    int UseCustomScale = 0;
    int CustomScaleType = 1;  ///< 0 fit one page, 1 scale, 2 percent.
    float CustomMag = 100.0;  ///< Percent.
    int CustomScale = 24000;  ///< The n of 1:n.
    int GridLabels = 1;
    int Header = 1;
    QString HeaderString = "KEST! map printed on #d! from #t!";
    int FullPage = 1;
    int SnapToGrid = 0;
    int Greyscale = 0;
    int Photos = 1;
    int NoteCoords = 1;
    int NoteWrap = 1;
    int OmitShortcuts = 0;
    int PDATypePalm = 1;
    int PDAAllLevels = 1;
    int PDAMinTileX = 160;
    int PDAMinTileY = 160;
    int ExportTab = 0;  ///< The page of the print/export sheet shown last.
    int ProExportComp = 0;
    int ProExportTFW = 0;
    int ProExportPRJ = 0;
    int ProExportTAB = 0;
    int ProExportUseCurrentCS = 0;  ///< 0 as displayed, 1 the two choices below.
    int ProExportCS = 0;
    int ProExportDatum = 0;
};

/// One default style; the style table interprets the two attributes by kind.
struct DefaultStylePrefs {
    QString Name;
    int StyleInt = 0;
    uint8_t StyleByte = 0;
    uint32_t Color = 0;
    int16_t Vis = 0x3E;  ///< One bit per map level.
};

/// The user's account at the map exchange.
struct SheetmartPrefs {
    int UserID = -1;  ///< -1 without an account.
    QString FirstName;
    QString LastName;
    QString CompanyName;
    QString EmailAddress;
    QString URL;
    QString AboutMe;
    QString Username;
    QString Password;  ///< Encrypted in the file.
    int HintQuestionID = 1;
    QString HintAnswer;    ///< Encrypted in the file.
    QString DownloadPath;  ///< The My Maps folder, with a trailing separator.
    int SavePassword = 0;
    int WarnFolderSize = 0;
    int MaxFolderSize = 200;
};

/// All preferences with their defaults, as a plain value.
struct PrefsRecord {
    // Files, units and waypoints.
    QString PreviousFile;
    QString PreviousFolder;
    int LastSaveFormat = 6;
    int CoordDisplay = 1;  ///< 0 degrees, minutes and seconds; 1 decimal minutes; 2 degrees; 3 UTM.
    int DatumDisplay = 1;  ///< 0 NAD27, otherwise NAD83 / WGS84.
    int16_t AzimuthDisplay = 1;  ///< Flags of the bearing formatter.
    int AzimuthRadialMode = 1;   ///< Direction lines radiate from the anchor; 0 chains them.
    int DistanceFormat = 0;      ///< 0 miles, 1 kilometres, 2 feet, 3 metres.
    int ElevationFormat = 0;     ///< 0 feet, 1 metres.
    int TravelingSpeed = 1;
    int ShowWaypoints = 1;
    int ShowWaypointNames = 1;
    int ShowWaypointCoords = 1;
    int ShowWaypointBackdrops = 0;
    int TimeFormat = 1;  ///< 0 UTC, 1 local with 12 hours, 2 local with 24.
    int ShowWaypointEditor = 1;
    int ShowRouteEditor = 0;

    ImportExportPrefs ImportExport;
    GpsSettingsPrefs GPSSettings;
    GpsImportPrefs GPSImport;
    GpsExportPrefs GPSExport;

    // Live position and automatic tracking.
    int TimerShow = 1;
    uint32_t TimerShowInterval = 5000;  ///< Milliseconds.
    int TimerMark = 1;
    uint32_t TimerMarkInterval = 30000;  ///< Milliseconds.
    int TimerMarkDistance = 1;
    uint32_t TimerMarkDistanceInterval = 500;
    int TimerTrace = 1;

    PrintPrefs PrintSettings;

    // Grid, place finder, relief and new objects.
    int GridOn = 0;
    int GridLatLon = 1;
    int GridSeconds = 60;  ///< Seconds of arc.
    int GridMeters = 1000;
    int GridLevels = 2;
    int GridColor = 0;
    int FindState = 4;  ///< Index into the place finder's areas.
    int FindUseAnchor = 0;
    float FindAnchorLimit = 100.0;  ///< In the user's distance unit.
    QString FindText;
    int ShadedRelief = 1;
    int ShadeIntensity = 1;
    int DimUnavailable = -1;  ///< 0 off, positive on, negative automatic.
    int ShowSplash = 1;       ///< The start screen.
    int ShowSymbolProperties = 1;
    int ShowRouteProperties = 1;
    int ShowTextProperties = 1;
    int ShowAzimuthProperties = 1;
    int AllLevelsSymbol = 0;
    int AllLevelsRoute = 0;
    int AllLevelsText = 0;
    int AllLevelsAzimuth = 0;

    /// By kind: route, direction line, symbol, text.
    std::array<DefaultStylePrefs, 4> DefaultStyle = {{
        {"Red Medium", 3, 0, 0x0000FF},
        {"Red Thin", 2, 2, 0x0000FF},
        {"Yellow Diamond", 7, 0, 0x00FFFF},
        {"Standard Backdrop", -12, 1, 0x000000},
    }};

    // Text labels, folders, the last position and streets.
    QString TextFace = "Times New Roman";
    int TextLabelDefaultToElevation = 1;
    std::array<QString, 11> IncludeDir;  ///< Further data folders; entry 0 is never stored.
    double LastPointLon = -95.5;         ///< Degrees.
    double LastPointLat = 37.0;          ///< Degrees.
    int ShowStreets = 1;
    int ShowMinorStreetsWhenZoomed = 0;
    int ShowStreetLabels = 1;
    int ShowStreetPopups = 1;
    int ClickStreetLabels = 0;
    QString PopStreetStyleName;
    int PopStreetHeight = -12;
    uint8_t PopStreetByte = 1;
    uint32_t PopStreetColor = 0x800000;
    int16_t PopStreetVis = 48;
    QString PopStreetFaceName = "Times New Roman";
    uint32_t MajorStreetColor = 0x008AFF;
    uint32_t MinorStreetColor = 0x300080;
    uint32_t StreetLabelColor = 0x300080;
    int ObjectKillType = 0;

    SheetmartPrefs Sheetmart;

    // Updates, installed data, notes and the 3D view.
    int CheckForAppUpdates = 0;
    int ShowInitialUpdateDialog = 1;
    QString IgnoreUpdateVersion;
    int AppUpdateSettings = 1;
    std::map<QString, QStringList> InstalledFeatures;  ///< File names by install group.
    QString NoteFont = "Times New Roman";
    int NoteFontSize = 12;  ///< Points.
    int NoteFontColor = 0;
    int NoteFontBold = 0;
    int NoteFontItalic = 0;
    int NoteFontUnderline = 0;
    int ModelSize3d = 1;
    int PowerOfTwoTexture3d = 1;
    int Exagerration3d = 1;
    int SpinSpeed3d = 2;
    int FlySpeed3d = 3;

    // For the current run only; never stored.
    int RouteFilterFlag = 0;
    int FindPlaceType = 0;
    int WarnDatumShiftGaps = 1;
};

}  // namespace kest
