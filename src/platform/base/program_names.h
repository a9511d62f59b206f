#pragma once

// Layouts, update packages and messages name programs "Name.exe" and libraries "Name.dll". Here
// they are "Name" and "libName.so".

#include <string>
#include <string_view>

#include "platform/base/types.h"

namespace kest {

inline constexpr char kLauncherProgram[] = "kest";
inline constexpr char kBywayLauncherProgram[] = "byway";
inline constexpr char kMainProgram[] = "kest4";
inline constexpr char kRenderprobeProgram[] = "KEST_Renderprobe";
/// A copy of Renderprobe that the 3D checks keep up to date and never start.
inline constexpr char kRenderprobeTestCopy[] = "KEST_Renderprobe_TEST";

// Started when they are there, but not ours.
inline constexpr char kOlderVersionProgram[] = "KEST2";
inline constexpr char kDataManagerProgram[] = "Tethrix";

/// "KEST4.EXE" gives "kest4". A folder in front of the name is dropped.
std::string HostProgramName(std::string_view name);

/// "Filevault.dll" and "Filevault" give "libFilevault.so". A folder in front of the name is
/// dropped, so a name from outside cannot lead out of the folder that the caller chooses.
std::string HostLibraryName(std::string_view name);

bool IsExecutableFile(const Path& path);

/// The executable of this name, in either form, in the data folder or else in the program folder.
/// Empty if there is none.
Path FindProgram(std::string_view name);

/// The executable of this name on the user's PATH, or empty.
Path FindSystemProgram(std::string_view name);

}  // namespace kest
