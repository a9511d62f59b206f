/*
 * Finds a removable drive that carries a Garmin device description, and works out which GPX file
 * on it to read and which to write. Describe starts from default paths and a default name, then
 * walks the XML down to the GPSData file entries and replaces a default only where an entry gives
 * something usable. The helpers share one parser position, so each rewinds the current element's
 * children before it searches them.
 */
#include "gps/garmin/garmin_drive.h"

#include <string>
#include <string_view>
#include <system_error>

#include "core/xml/xml_doc.h"
#include "gps/link/transfer_support.h"
#include "platform/base/ascii.h"
#include "platform/base/file_io.h"
#include "platform/base/paths.h"

namespace kest {
namespace {

constexpr char kDescriptionFile[] = "Garmin/GarminDevice.xml";
constexpr size_t kMaxDescriptionSize = 4 << 20;

/// Calls `visit` for each child with `tag`, which is the current element meanwhile.
template <class Visit>
void ForEachChild(CXmlDoc& xml, std::string_view tag, Visit visit) {
    xml.RewindChildren();
    while (xml.FindChildElement(tag)) {
        // Entering and leaving must stay paired: `visit` searches among the child's own children,
        // and the loop then goes on among its siblings.
        xml.EnterElement();
        visit();
        xml.LeaveElement();
    }
}

std::string ChildText(CXmlDoc& xml, std::string_view tag) {
    xml.RewindChildren();
    return xml.FindChildElement(tag) ? std::string(Trim(xml.GetChildText())) : std::string();
}

/// The description comes from the drive, so a path in it counts only if it stays there.
void SetIfOnDrive(Path& file, const Path& root, const std::string& folder,
                  const std::string& name) {
    const std::string relative = (folder.empty() ? "" : folder + '/') + name + ".gpx";
    if (!StaysInsideFolder(relative)) return;
    const Path resolved = ResolvePath(root, relative);

    // The check above sees only the text of the path, and a symbolic link could still lead off the
    // drive. weakly_canonical also takes a path whose last parts do not exist yet, as the file to
    // write may not.
    std::error_code error;
    const Path real = std::filesystem::weakly_canonical(resolved, error);
    const Path realRoot = std::filesystem::weakly_canonical(root, error);
    // With a root of /media/gps, a link to /home/x gives ../../home/x here.
    if (StaysInsideFolder(real.lexically_relative(realRoot).native())) file = resolved;
}

// Where several locations share a direction, the last usable one wins; a direction other than
// these two changes nothing.
void ReadFileEntry(CXmlDoc& xml, const Path& root, GarminDrive& drive) {
    const std::string direction = ChildText(xml, "TransferDirection");
    ForEachChild(xml, "Location", [&] {
        const std::string folder = ChildText(xml, "Path");
        if (EqualsNoCase(direction, "OutputFromUnit")) {
            const std::string name = ChildText(xml, "BaseName");
            SetIfOnDrive(drive.fromUnit, root, folder, name.empty() ? "Current" : name);
        } else if (EqualsNoCase(direction, "InputToUnit")) {
            SetIfOnDrive(drive.toUnit, root, folder, "KEST");
        }
    });
}

GarminDrive Describe(const Path& root) {
    // These stand where the description cannot be read or parsed, or names no usable file.
    GarminDrive drive{"GPS device", ResolvePath(root, "Garmin/GPX/KEST.gpx"),
                      ResolvePath(root, "Garmin/GPX/Current/Current.gpx")};
    const auto text = ReadTextFile(ResolvePath(root, kDescriptionFile), kMaxDescriptionSize);
    CXmlDoc xml;
    if (!text || !xml.Parse(*text)) return drive;

    ForEachChild(xml, "Model", [&] {
        const std::string description = ChildText(xml, "Description");
        if (!description.empty()) drive.description = QString::fromStdString(description);
    });
    ForEachChild(xml, "MassStorageMode", [&] {
        ForEachChild(xml, "DataType", [&] {
            if (!EqualsNoCase(ChildText(xml, "Name"), "GPSData")) return;
            ForEachChild(xml, "File", [&] { ReadFileEntry(xml, root, drive); });
        });
    });
    return drive;
}

}  // namespace

std::optional<GarminDrive> FindGarminDrive() {
    const Path root = FindRemovableDriveWith(kDescriptionFile);
    return root.empty() ? std::nullopt : std::optional(Describe(root));
}

}  // namespace kest
