#pragma once

#include <array>

/// Fixed texts and names that several parts of the program share.
namespace kest {

/// Status-bar hints: what the mouse does with the current tool, over the current object.
namespace hint {

inline constexpr char kCoordinatePane[] =
    "Click left button to enter coordinate, right button to change display";

inline constexpr char kOverWaypoint[] =
    "Hold left button down to move, right button or arrow key to edit this waypoint.";
inline constexpr char kOverMovableObject[] =
    "Hold left button down to move, right button or arrow key to edit.";
inline constexpr char kOverEditableObject[] = "Click right button or press arrow key to edit";
inline constexpr char kOverRouteEnd[] =
    "Click left mouse button to continue this route; right button to edit";

inline constexpr char kScrollOverview[] = "Click left mouse button to scroll map to indicated area";
inline constexpr char kCloseMagnifiedProfile[] =
    "Click left mouse button to close the magnified view of this profile.";
inline constexpr char kMagnifyProfile[] =
    "Click left mouse button to see a magnified view of this profile.";
inline constexpr char kChangeProfileSelection[] =
    "Hold left mouse button down to change the profile selection.";

inline constexpr char kAdjustSelectionArea[] =
    "Hold left mouse button down to adjust selection area";
inline constexpr char kTravel[] = "Hold left mouse button down to travel";
inline constexpr char kAutoTravel[] = "Release left mouse button to auto-travel";
inline constexpr char kZoomIn[] = "Click left mouse button to zoom in (hold shift key to zoom out)";
inline constexpr char kZoomOut[] =
    "Click left mouse button to zoom out (release shift key to zoom in)";
inline constexpr char kCenter[] = "Click left mouse button to center location";

inline constexpr char kPlaceWaypoint[] = "Click left mouse button to place a new waypoint";
inline constexpr char kPlaceNote[] = "Click left mouse button to place note or photo";
inline constexpr char kPlaceSymbol[] = "Click left mouse button to place symbol";
inline constexpr char kPlaceText[] = "Click left mouse button to place text label";
inline constexpr char kPlaceAnchor[] = "Click left mouse button to place anchor point";

inline constexpr char kStartRoute[] = "Click and release left mouse button to start new route";
inline constexpr char kReleaseToStartRoute[] = "Release left mouse button to start route";
inline constexpr char kReleaseToContinueRoute[] = "Release left mouse button to continue route";
inline constexpr char kDrawingRoute[] =
    "Click left button to end route, hold right button down to erase, shift key for straight "
    "segment";

/// %1 is "symbol", "note", "text label", or "waypoint" and its name.
inline constexpr char kMovingObject[] =
    "Move %1 to desired location and release left mouse button to place";

}  // namespace hint

/// Paths on the map-exchange server and the publisher's web host. The hosts are settings.
namespace endpoint {

inline constexpr char kServiceRequestPath[] = "/bin/kestserver.dll";
inline constexpr char kServerErrorNoticePath[] = "/kest/message/servererror.txt";
inline constexpr char kNoticeFolderPath[] = "/kest/message/";

}  // namespace endpoint

/// The file of key=value lines in which the OpenGL probe records its findings.
namespace config3d {

inline constexpr char kFileName[] = "KEST_OpenRenderprobe.ksp";
inline constexpr char kFileVersion[] = "1.0";

/// The keys in file order. "Choosen" is how existing files spell it.
inline constexpr std::array kKeys = {"OpenRenderprobeFileVersion", "VideoCardDescription",
                                     "VideoDriverVersion",         "ChoosenPixelFormat",
                                     "ChoosenRendererType",        "HardwarePixelFormat",
                                     "HardwareColorBits",          "HardwareDepthBits",
                                     "HardwarePixelBufferMode",    "HardwarePixelType",
                                     "SoftwarePixelFormat",        "SoftwareColorBits",
                                     "SoftwareDepthBits",          "SoftwarePixelBufferMode",
                                     "SoftwarePixelType",          "ChoosenStatus"};

/// Stands for a missing entry; a numeric key with this value counts as absent.
inline constexpr char kMissingValue[] = "Unknown";
/// Recorded for a video card or driver version that cannot be determined.
inline constexpr char kUnknownHardware[] = "UNKNOWN";

}  // namespace config3d

namespace gpx_text {

inline constexpr char kCreator[] = "Vellora Maps KEST! 4.x";
inline constexpr char kXmlDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
inline constexpr char kSchemaInstanceNamespace[] = "http://www.w3.org/2001/XMLSchema-instance";
inline constexpr char kGpx10Namespace[] = "http://www.topografix.com/GPX/1/0";
inline constexpr char kGpx11Namespace[] = "http://www.topografix.com/GPX/1/1";
inline constexpr std::array kFixNames = {"unknown", "none", "2d", "3d", "dgps", "pps"};

/// The bounds to which an angle is clamped, in degrees. The minimum is also its default.
struct AngleRange {
    double minimum;
    double maximum;
};
inline constexpr AngleRange kLatitudeRange{-90.0, 90.0};
inline constexpr AngleRange kLongitudeRange{-180.0, 180.0};
inline constexpr AngleRange kDegreesRange{0.0, 360.0};

}  // namespace gpx_text

}  // namespace kest
