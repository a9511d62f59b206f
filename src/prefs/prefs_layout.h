#pragma once

#include <span>
#include <utility>

#include "prefs/prefs_record.h"

// The elements of the preferences file in their order, listed once for both directions: `file` is
// the reader with a record to fill, or the writer with a constant one.

namespace kest::prefs_layout {

/// Stands before an encrypted secret.
inline constexpr QLatin1String kProtectedMark("protected:");

inline constexpr std::pair<const char*, int PageMargins::*> kMarginSides[] = {
    {"L", &PageMargins::L}, {"T", &PageMargins::T}, {"R", &PageMargins::R}, {"B", &PageMargins::B}};

void VisitGeneral(auto& file, auto& prefs) {
    file.Path("PreviousFile", prefs.PreviousFile);
    file.Path("PreviousFolder", prefs.PreviousFolder);
    file.Field("LastSaveFormat", prefs.LastSaveFormat);
    file.Field("CoordDisplay", prefs.CoordDisplay);
    file.Field("DatumDisplay", prefs.DatumDisplay);
    file.Field("AzimuthDisplay", prefs.AzimuthDisplay);
    file.Field("AzimuthRadialMode", prefs.AzimuthRadialMode);
    file.Field("DistanceFormat", prefs.DistanceFormat);
    file.Field("ElevationFormat", prefs.ElevationFormat);
    file.Field("TravelingSpeed", prefs.TravelingSpeed);
    file.Field("ShowWaypoints", prefs.ShowWaypoints);
    file.Field("ShowWaypointNames", prefs.ShowWaypointNames);
    file.Field("ShowWaypointCoords", prefs.ShowWaypointCoords);
    file.Field("ShowWaypointBackdrops", prefs.ShowWaypointBackdrops);
    file.Field("TimeFormat", prefs.TimeFormat);
    file.Field("ShowWaypointEditor", prefs.ShowWaypointEditor);
    file.Field("ShowRouteEditor", prefs.ShowRouteEditor);
}

void VisitReceiver(auto& file, auto& gps) {
    file.Field("Receiver", gps.Receiver);
    file.Field("Model", gps.Model);
    file.Field("ProtocolCode", gps.ProtocolCode);
    file.Field("Port", gps.Port);
    file.Field("BaudRate", gps.BaudRate);
    file.Field("UseUSB", gps.UseUSB);
    file.Field("AcceptedChars", gps.AcceptedChars);
    file.Field("MaxMsgChars", gps.MaxMsgChars);
    file.Field("MaxRouteChars", gps.MaxRouteChars);
    file.Field("MaxWaypointChars", gps.MaxWaypointChars);
    file.Field("MaxLegs", gps.MaxLegs);
    file.Field("MaxRoutes", gps.MaxRoutes);
    file.Field("MaxTrackPoints", gps.MaxTrackPoints);
    file.Field("MaxWaypoints", gps.MaxWaypoints);
}

void VisitImport(auto& file, auto& gps) {
    file.Field("Source", gps.Source);
    file.Field("Delimeter", gps.Delimeter);
    file.Field("FirstLine", gps.FirstLine);
    file.Field("Waypoints", gps.Waypoints);
    file.Field("Routes", gps.Routes);
    file.Field("Tracks", gps.Tracks);
    file.Field("TracksAsRoutes", gps.TracksAsRoutes);
    file.Field("MinTrackGap", gps.MinTrackGap);
    file.Field("TrackGapsGarminStyle", gps.TrackGapsGarminStyle);
    file.Field("NAD83", gps.NAD83);
    file.Field("LocalTime", gps.LocalTime);
    file.Field("UseWaypointFilter", gps.UseWaypointFilter);
    file.Field("WaypointFilter", gps.WaypointFilter);
    file.Field("RouteBeginFilter", gps.RouteBeginFilter);
    file.Field("RouteEndFilter", gps.RouteEndFilter);
    file.Field("RouteNameCol", gps.RouteNameCol);
    file.Columns("Column", gps.Column);
}

void VisitExport(auto& file, auto& gps) {
    file.Field("Destination", gps.Destination);
    file.Field("NAD83", gps.NAD83);
    file.Field("LocalTime", gps.LocalTime);
    file.Field("ExportFormat", gps.ExportFormat);
    file.Path("KSGPath", gps.KSGPath);
    file.Path("TXTPath", gps.TXTPath);
}

void VisitTimers(auto& file, auto& prefs) {
    file.Field("TimerShow", prefs.TimerShow);
    file.Field("TimerShowInterval", prefs.TimerShowInterval);
    file.Field("TimerMark", prefs.TimerMark);
    file.Field("TimerMarkInterval", prefs.TimerMarkInterval);
    file.Field("TimerMarkDistance", prefs.TimerMarkDistance);
    file.Field("TimerMarkDistanceInterval", prefs.TimerMarkDistanceInterval);
    file.Field("TimerTrace", prefs.TimerTrace);
}

void VisitPrinting(auto& file, auto& print) {
    file.Margins("Margins", print.Margins);
    file.Field("Portrait", print.Portrait);
    file.Field("UseCustomScale", print.UseCustomScale);
    file.Field("CustomScaleType", print.CustomScaleType);
    file.Field("CustomMag", print.CustomMag);
    file.Field("CustomScale", print.CustomScale);
    file.Field("GridLabels", print.GridLabels);
    file.Field("Header", print.Header);
    file.Field("HeaderString", print.HeaderString);
    file.Field("FullPage", print.FullPage);
    file.Field("SnapToGrid", print.SnapToGrid);
    file.Field("Greyscale", print.Greyscale);
    file.Field("Photos", print.Photos);
    file.Field("NoteCoords", print.NoteCoords);
    file.Field("NoteWrap", print.NoteWrap);
    file.Field("OmitShortcuts", print.OmitShortcuts);
    file.Field("PDATypePalm", print.PDATypePalm);
    file.Field("PDAAllLevels", print.PDAAllLevels);
    file.Field("PDAMinTileX", print.PDAMinTileX);
    file.Field("PDAMinTileY", print.PDAMinTileY);
    file.Field("ExportTab", print.ExportTab);
    file.Field("ProExportComp", print.ProExportComp);
    file.Field("ProExportTFW", print.ProExportTFW);
    file.Field("ProExportPRJ", print.ProExportPRJ);
    file.Field("ProExportTAB", print.ProExportTAB);
    file.Field("ProExportUseCurrentCS", print.ProExportUseCurrentCS);
    file.Field("ProExportCS", print.ProExportCS);
    file.Field("ProExportDatum", print.ProExportDatum);
}

void VisitGridAndObjects(auto& file, auto& prefs) {
    file.Field("GridOn", prefs.GridOn);
    file.Field("GridLatLon", prefs.GridLatLon);
    file.Field("GridSeconds", prefs.GridSeconds);
    file.Field("GridMeters", prefs.GridMeters);
    file.Field("GridLevels", prefs.GridLevels);
    file.Field("GridColor", prefs.GridColor);
    file.Field("FindState", prefs.FindState);
    file.Field("FindUseAnchor", prefs.FindUseAnchor);
    file.Field("FindAnchorLimit", prefs.FindAnchorLimit);
    file.Field("FindText", prefs.FindText);
    file.Field("ShadedRelief", prefs.ShadedRelief);
    file.Field("ShadeIntensity", prefs.ShadeIntensity);
    file.Field("DimUnavailable", prefs.DimUnavailable);
    file.Field("ShowSplash", prefs.ShowSplash);
    file.Field("ShowSymbolProperties", prefs.ShowSymbolProperties);
    file.Field("ShowRouteProperties", prefs.ShowRouteProperties);
    file.Field("ShowTextProperties", prefs.ShowTextProperties);
    file.Field("ShowAzimuthProperties", prefs.ShowAzimuthProperties);
    file.Field("AllLevelsSymbol", prefs.AllLevelsSymbol);
    file.Field("AllLevelsRoute", prefs.AllLevelsRoute);
    file.Field("AllLevelsText", prefs.AllLevelsText);
    file.Field("AllLevelsAzimuth", prefs.AllLevelsAzimuth);
}

void VisitTextAndStreets(auto& file, auto& prefs) {
    file.Field("TextFace", prefs.TextFace);
    file.Field("TextLabelDefaultToElevation", prefs.TextLabelDefaultToElevation);
    file.Paths("IncludeDir", std::span(prefs.IncludeDir).subspan(1));
    file.Field("LastPointLon", prefs.LastPointLon);
    file.Field("LastPointLat", prefs.LastPointLat);
    file.Field("ShowStreets", prefs.ShowStreets);
    file.Field("ShowMinorStreetsWhenZoomed", prefs.ShowMinorStreetsWhenZoomed);
    file.Field("ShowStreetLabels", prefs.ShowStreetLabels);
    file.Field("ShowStreetPopups", prefs.ShowStreetPopups);
    file.Field("ClickStreetLabels", prefs.ClickStreetLabels);
    file.Field("PopStreetStyleName", prefs.PopStreetStyleName);
    file.Field("PopStreetHeight", prefs.PopStreetHeight);
    file.Field("PopStreetByte", prefs.PopStreetByte);
    file.Field("PopStreetColor", prefs.PopStreetColor);
    file.Field("PopStreetVis", prefs.PopStreetVis);
    file.Field("PopStreetFaceName", prefs.PopStreetFaceName);
    file.Field("MajorStreetColor", prefs.MajorStreetColor);
    file.Field("MinorStreetColor", prefs.MinorStreetColor);
    file.Field("StreetLabelColor", prefs.StreetLabelColor);
    file.Field("ObjectKillType", prefs.ObjectKillType);
}

void VisitAccount(auto& file, auto& account) {
    file.Field("UserID", account.UserID);
    file.Field("FirstName", account.FirstName);
    file.Field("LastName", account.LastName);
    file.Field("CompanyName", account.CompanyName);
    file.Field("EmailAddress", account.EmailAddress);
    file.Field("URL", account.URL);
    file.Field("AboutMe", account.AboutMe);
    file.Field("Username", account.Username);
    file.Password("Password", account.Password, account.SavePassword != 0);
    file.Field("HintQuestionID", account.HintQuestionID);
    file.HintAnswer("HintAnswer", account.HintAnswer);
    file.Path("DownloadPath", account.DownloadPath);
    file.Field("SavePassword", account.SavePassword);
    file.Field("WarnFolderSize", account.WarnFolderSize);
    file.Field("MaxFolderSize", account.MaxFolderSize);
}

void VisitUpdatesNotesAnd3d(auto& file, auto& prefs) {
    file.Field("CheckForAppUpdates", prefs.CheckForAppUpdates);
    file.Field("ShowInitialUpdateDialog", prefs.ShowInitialUpdateDialog);
    file.Field("IgnoreUpdateVersion", prefs.IgnoreUpdateVersion);
    file.Field("AppUpdateSettings", prefs.AppUpdateSettings);
    file.Features("InstalledFeature", prefs.InstalledFeatures);
    file.Field("NoteFont", prefs.NoteFont);
    file.Field("NoteFontSize", prefs.NoteFontSize);
    file.Field("NoteFontColor", prefs.NoteFontColor);
    file.Field("NoteFontBold", prefs.NoteFontBold);
    file.Field("NoteFontItalic", prefs.NoteFontItalic);
    file.Field("NoteFontUnderline", prefs.NoteFontUnderline);
    file.Field("3dModelSize", prefs.ModelSize3d);
    file.Field("3dPowerOfTwoTexture", prefs.PowerOfTwoTexture3d);
    file.Field("3dExagerration", prefs.Exagerration3d);
    file.Field("3dSpinSpeed", prefs.SpinSpeed3d);
    file.Field("3dFlySpeed", prefs.FlySpeed3d);
}

void VisitStyle(auto& file, auto& style) {
    file.Field("Name", style.Name);
    file.Field("StyleInt", style.StyleInt);
    file.Field("StyleByte", style.StyleByte);
    file.Field("Color", style.Color);
    file.Field("Vis", style.Vis);
}

void Visit(auto& file, auto& prefs) {
    VisitGeneral(file, prefs);
    file.Group("ImportExport",
               [&] { file.Field("GPXExportFormat", prefs.ImportExport.GPXExportFormat); });
    file.Group("GPSSettings", [&] { VisitReceiver(file, prefs.GPSSettings); });
    file.Group("GPSImport", [&] { VisitImport(file, prefs.GPSImport); });
    file.Group("GPSExport", [&] { VisitExport(file, prefs.GPSExport); });
    VisitTimers(file, prefs);
    file.Group("PrintSettings", [&] { VisitPrinting(file, prefs.PrintSettings); });
    VisitGridAndObjects(file, prefs);
    file.Groups("DefaultStyle", "Type", prefs.DefaultStyle.size(),
                [&](std::size_t kind) { VisitStyle(file, prefs.DefaultStyle[kind]); });
    VisitTextAndStreets(file, prefs);
    file.Group("Sheetmart", [&] { VisitAccount(file, prefs.Sheetmart); });
    VisitUpdatesNotesAnd3d(file, prefs);
}

}  // namespace kest::prefs_layout
