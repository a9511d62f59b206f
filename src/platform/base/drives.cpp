/*
 * Gives drive letters to host folders and translates host paths into drive paths. ListDrives
 * builds the list anew at each call: C: first, then the folders from the settings, then the
 * mounted volumes, whose slots are remembered in MountSlots between calls. A position in the
 * joined slot list stands for a letter, so a slot that falls empty is kept rather than removed.
 * FindDrive and DriveOf search that list, and ToDrivePath builds on DriveOf.
 */
#include "platform/base/drives.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <system_error>
#include <utility>

#include "platform/base/ascii.h"
#include "platform/base/file_io.h"
#include "platform/base/number_text.h"
#include "platform/base/settings.h"

namespace kest {
namespace {

namespace fs = std::filesystem;

constexpr char kFirstFreeLetter = 'D';
constexpr char kLastLetter = 'Z';

/// The mount table writes blanks and backslashes as a backslash and three octal digits.
std::string UnescapeMountField(std::string_view field) {
    // "My\040Disk" becomes "My Disk": octal 040 is 32, a blank, and four characters are consumed
    // for one. A backslash without a readable number after it is copied like any other character.
    std::string text;
    while (!field.empty()) {
        const auto escaped = field[0] == '\\' && field.size() >= 4
                                 ? ParseInt<uint8_t>(field.substr(1, 3), 8)
                                 : std::nullopt;
        text += escaped ? static_cast<char>(*escaped) : field[0];
        field.remove_prefix(escaped ? 4 : 1);
    }
    return text;
}

/// Whether the kernel marks this block device, or the disk that it is a partition of, removable.
bool IsRemovableDevice(const Path& device) {
    // The entry is a symbolic link into the device tree, where a partition lies inside its disk.
    // For /dev/sdb1, ".." therefore leads from the link's target to sdb, whose `removable` file
    // answers for the partition.
    const Path entry = "/sys/class/block" / device.filename();
    return ReadTextFile(entry / "removable") == "1\n" ||
           ReadTextFile(entry / "../removable") == "1\n";
}

DriveType TypeOfMount(std::string_view device, std::string_view root, std::string_view fileSystem) {
    // Tested before the device itself, so that a system running from a removable disk does not
    // list its own root as a removable drive. Mounts without a device under /dev/, such as proc or
    // tmpfs, end here too.
    if (!device.starts_with("/dev/") || root == "/" || root.starts_with("/boot"))
        return DriveType::Fixed;
    // The file system decides alone here, wherever the disc is mounted.
    if (fileSystem == "iso9660" || fileSystem == "udf") return DriveType::CdRom;
    const bool mountedByDesktop = root.starts_with("/media/") || root.starts_with("/run/media/");
    return mountedByDesktop || IsRemovableDevice(device) ? DriveType::Removable : DriveType::Fixed;
}

Path Normal(const Path& path) {
    // Works on the text of the path: ".." and "." are removed, but symbolic links are not
    // followed.
    std::error_code error;
    return fs::absolute(path, error).lexically_normal();
}

/// One slot for each letter from D: on. A named folder that is missing is an empty drive: it is
/// not listed, but it keeps its letter.
std::vector<Drive> NamedFolders() {
    std::vector<Drive> slots;
    // Discs take their letters before removable folders. Appending "" and taking the parent drops
    // a final separator: "/mnt/cd" and "/mnt/cd/" both give "/mnt/cd". An empty entry takes no
    // slot.
    for (const auto& [key, type] :
         {std::pair{"Drives/Disc", DriveType::CdRom}, {"Drives/Removable", DriveType::Removable}})
        for (const std::string& folder : ReadListSetting(key))
            if (!folder.empty()) slots.push_back({{}, type, (Normal(folder) / "").parent_path()});
    return slots;
}

/// The mounted volumes, each in the slot that it had before. A free slot has an empty root.
std::vector<Drive> MountSlots() {
    static std::mutex mutex;
    static std::vector<Drive> slots;

    const std::vector<Drive> mounts =
        RemovableMounts(ReadTextFile("/proc/self/mounts").value_or(""));
    const std::lock_guard lock(mutex);
    // Slots of vanished volumes are freed first, so that new volumes can fill them in the same
    // pass. If B leaves and D arrives, the slots A, B, C become A, D, C, and C keeps its letter.
    for (Drive& slot : slots)
        if (std::ranges::count(mounts, slot.root, &Drive::root) == 0) slot.root.clear();
    for (const Drive& mount : mounts) {
        // The volume's own slot comes first, then the first free one, then a new one at the end. A
        // root that the table lists twice finds its own slot the second time and gets no second
        // letter.
        auto slot = std::ranges::find(slots, mount.root, &Drive::root);
        if (slot == slots.end()) slot = std::ranges::find(slots, Path(), &Drive::root);
        if (slot == slots.end()) slot = slots.emplace(slots.end());
        *slot = mount;
    }
    return slots;
}

/// What follows `root` in `path`, if the path is at or below it.
std::optional<std::string> Below(const Path& root, std::string_view path) {
    // The final separator keeps "/media/cd2" from counting as below "/media/cd". The root itself
    // lacks that separator and is compared separately.
    const std::string prefix = root / "";
    if (path == root.native()) return "";
    if (!path.starts_with(prefix)) return std::nullopt;
    return std::string(path.substr(prefix.size()));
}

}  // namespace

std::vector<Drive> RemovableMounts(std::string_view mountTable) {
    std::vector<Drive> mounts;
    for (const std::string_view line : Split(mountTable, '\n')) {
        const auto fields = Split(line, ' ');
        // Device, mount point and file system type are needed; a shorter line, such as an empty
        // one, is skipped.
        if (fields.size() < 3) continue;
        const std::string root = UnescapeMountField(fields[1]);
        const DriveType type = TypeOfMount(fields[0], root, fields[2]);
        if (type != DriveType::Fixed) mounts.push_back({{}, type, root});
    }
    // Volumes that appear together get their letters by root, whatever the order in which they
    // were mounted.
    std::ranges::sort(mounts, {}, &Drive::root);
    return mounts;
}

std::vector<Drive> ListDrives() {
    std::vector<Drive> slots = NamedFolders();
    if (ReadIntSetting("Drives/UseMounts", 1) != 0)
        std::ranges::copy(MountSlots(), std::back_inserter(slots));

    // The one default Drive is C: with the root "/".
    std::vector<Drive> drives(1);
    char letter = kFirstFreeLetter;
    for (const Drive& slot : slots) {
        std::error_code error;
        if (fs::is_directory(slot.root, error)) drives.push_back({letter, slot.type, slot.root});
        // The letter advances even when the slot was not listed: with the second of three folders
        // missing, the others are D: and F:. After Z: the remaining slots are dropped.
        if (letter++ == kLastLetter) break;
    }
    return drives;
}

std::optional<Drive> FindDrive(char letter) {
    letter = AsciiUpper(letter);
    // C: is answered without reading the settings or the mount table.
    if (letter == Drive().letter) return Drive();
    for (const Drive& drive : ListDrives())
        if (drive.letter == letter) return drive;
    return std::nullopt;
}

Drive DriveOf(const Path& hostPath) {
    const std::string path = Normal(hostPath);
    Drive best;
    // The longest root wins, so a drive inside another drive's folder takes precedence. A named
    // folder "/" is no longer than the root of C:, and its paths stay with C:.
    for (const Drive& drive : ListDrives())
        if (Below(drive.root, path) && drive.root.native().size() > best.root.native().size())
            best = drive;
    return best;
}

std::string ToDrivePath(const Path& hostPath) {
    if (hostPath.empty()) return {};
    const Drive drive = DriveOf(hostPath);
    // With D: at "/media/disc", "/media/disc/a/b" gives "D:\" and "a/b", then "D:\a\b". The name
    // brings the first backslash, which is why Below returns its rest without a leading separator.
    std::string path = drive.Name() + Below(drive.root, Normal(hostPath).native()).value_or("");
    std::ranges::replace(path, '/', '\\');
    return path;
}

std::optional<uint64_t> FreeSpace(const Path& hostPath) {
    std::error_code error;
    const fs::space_info space = fs::space(hostPath, error);
    if (error) return std::nullopt;
    // `available` leaves out the blocks that a file system reserves for the superuser, which
    // `free` would count.
    return space.available;
}

}  // namespace kest
