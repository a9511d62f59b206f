/*
 * Checks, unpacks and installs one update package, then starts what it names. Install runs the
 * steps in a fixed order: OpenPackage, CheckHeader, which sets m_headerBytes, the signature check,
 * ReadHeader, which fills m_header and m_root, and ExtractAll. ExtractAll walks the list in m_root
 * marker by marker, keeps the open folders on a stack and asks an InstallTransaction, committed at
 * the end, where to put each new file. Errors travel as texts, empty for success, and the first
 * one ends the walk.
 */
#include "online/package/update_installer.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <QFile>
#include <algorithm>
#include <system_error>
#include <vector>

#include "online/package/install_folder.h"
#include "online/package/install_transaction.h"
#include "online/package/package_signature.h"
#include "online/package/tagged_text.h"
#include "online/package/update_package.h"
#include "platform/base/desktop_open.h"
#include "platform/base/number_text.h"
#include "platform/base/paths.h"
#include "platform/base/process.h"
#include "platform/base/program_names.h"
#include "platform/base/safe_file.h"
#include "platform/base/text_encoding.h"

namespace kest {
namespace {

namespace fs = std::filesystem;

constexpr int64_t kPrefixBytes = 128;  // The size check lies within these.
// The closing tag takes 13 bytes, so up to three bytes, such as a line break, may follow it inside
// the header.
constexpr size_t kHeaderTailBytes = 16;
// Shorter texts count as no message, among them the blank that an empty element reads as.
constexpr size_t kShortestSuccessText = 5;

// The line break is part of each marker, so a tag in the middle of a line does not count.
constexpr std::string_view kFileMarker = "\n<file>";
constexpr std::string_view kFolderMarker = "\n<dir>";
constexpr std::string_view kFolderEndMarker = "\n</dir>";

constexpr char kInvalidFolder[] = "Update contains an invalid folder name.";

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != text.npos; }

std::string Failed(const std::string& what, const Path& path) {
    return "Failed to " + what + " '" + path.native() + "'.";
}

/// Moves `list` to its next marker and returns that; empty when there is none.
std::string_view AdvanceToMarker(std::string_view& list) {
    for (; !list.empty(); list.remove_prefix(1)) {
        for (const std::string_view marker : {kFileMarker, kFolderMarker, kFolderEndMarker}) {
            if (list.starts_with(marker)) return marker;
        }
    }
    return {};
}

std::string EnterFolder(std::vector<Path>& folders, std::string_view name,
                        InstallTransaction& install) {
    if (!IsPlainEntryName(name)) return kInvalidFolder;
    const Path folder = ResolveEntryPath(folders.back(), name);
    struct stat status {};
    // lstat looks at the entry itself, so a link to a folder shows as a link and is refused
    // instead of leading the following files elsewhere.
    if (::lstat(folder.c_str(), &status) != 0) {
        if (!install.MakeFolder(folder)) return Failed("create folder", folder);
    } else if (S_ISLNK(status.st_mode)) {
        return "Refused to follow the symbolic link '" + folder.native() + "'.";
    } else if (!S_ISDIR(status.st_mode)) {
        return Failed("create folder", folder);
    }
    folders.push_back(folder);
    return {};
}

// The bottom of the stack is the install folder. Closing more folders than were opened removes it
// and is an error, which ends the walk before folders.back() is used on an empty stack.
std::string LeaveFolder(std::vector<Path>& folders) {
    folders.pop_back();
    return folders.empty() ? kInvalidFolder : "";
}

bool IsUpToDate(const Path& path, std::string_view entry) {
    const int64_t modTime = GetElementNumber(entry, "modTime");
    struct stat status {};
    // Equal times count as up to date: for modTime 1000 a file stamped 1000 stays and one stamped
    // 999 is replaced. An entry without a time, or with 0, is installed regardless.
    return Contains(GetElementText(entry, "overwrite"), "OVERWRITE_NEWER") && modTime != 0 &&
           ::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
           status.st_mtime >= modTime;
}

void ChangePermissions(const Path& path, fs::perms bits, fs::perm_options how) {
    std::error_code ignored;
    fs::permissions(path, bits, how, ignored);
}

/// The format has no execute bit, so a new program is known by its first bytes.
bool LooksLikeProgram(ByteSpan start) {
    return AsText(start).starts_with("\177ELF") || AsText(start).starts_with("#!");
}

/// Writes the content for `path` to `newFile`, where it waits for the installation to be committed.
std::string WriteContent(const PackageFile& package, const PackageRange& range, const Path& path,
                         const Path& newFile) {
    using enum fs::perms;
    struct stat old {};
    const bool existed = ::lstat(path.c_str(), &old) == 0;
    if (existed && S_ISDIR(old.st_mode)) return Failed("overwrite existing file", path);

    SafeFile file(newFile);
    bool program = false;
    const auto append = [&](ByteSpan piece) {
        // Only the first piece can hold the start of the file, hence the test for a size of 0.
        if (file.Size() == 0) program = LooksLikeProgram(piece);
        file.Write(piece);
    };
    if (!ReadRange(package, range, append))
        return Failed(range.IsCompressed() ? "extract file" : "read compressed file", path);
    if (!file.Commit())
        return Failed(existed ? "overwrite existing file" : "create new file", path);

    // A file keeps its permissions: it is replaced by a rename, which needs no write permission.
    if (existed && S_ISREG(old.st_mode)) {
        ChangePermissions(newFile, static_cast<fs::perms>(old.st_mode & ACCESSPERMS),
                          fs::perm_options::replace);
    } else if (program) {
        ChangePermissions(newFile, owner_exec | group_exec | others_exec, fs::perm_options::add);
    }
    return {};
}

/// "HIDDEN" and the creation time have no meaning on this file system.
void ApplyAttributes(const Path& path, std::string_view entry) {
    using enum fs::perms;
    if (const int64_t modTime = GetElementNumber(entry, "modTime"); modTime != 0) {
        // The first entry, the access time, is left as it is; the second sets the modification
        // time that IsUpToDate compares on a later run.
        const timespec times[] = {{.tv_nsec = UTIME_OMIT}, {.tv_sec = modTime}};
        utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
    }
    // Taken away last, so that read-only also wins over write permission copied from the old file.
    if (Contains(GetElementText(entry, "attributes"), "READ_ONLY")) {
        ChangePermissions(path, owner_write | group_write | others_write, fs::perm_options::remove);
    }
}

}  // namespace

std::string CUpdateInstaller::Install() {
    if (!OpenPackage()) return "Failed to update because the 'update.ksp' file is unreadable.";
    // CheckHeader reads only the prefix, while the signature check hashes almost the whole
    // package, so a wrong size is found early. ReadHeader interprets and inflates content only
    // after both.
    if (!CheckHeader() || !HasPublisherSignature(*m_package)) {
        return "Failed to update because 'update.ksp' is not a valid update.";
    }
    if (!ReadHeader()) return "Failed to update because the 'update.ksp' file is incomplete.";

    const Path installFolder = FindInstallFolder(m_header, m_dataFolder);
    const std::string error = ExtractAll(installFolder);
    // Closes the package or frees its bytes before a program is started.
    m_package.reset();
    if (!error.empty()) return "Failed to update because of the following errors:\r\n\r\n" + error;
    // No new file was written, so no program is started and the user gets no message.
    if (!m_written) return {};

    StartInstalledProgram(installFolder);
    const bool hasMessage = GetElementText(m_header, "successMsg").size() >= kShortestSuccessText;
    return hasMessage ? GetHeaderText("successMsg") : "";
}

bool CUpdateInstaller::IsFailure(std::string_view result) {
    return Contains(result, "Failed to update");
}

std::string CUpdateInstaller::GetHeaderText(std::string_view name) const {
    return Cp1252ToUtf8(GetElementText(m_header, name));
}

bool CUpdateInstaller::OpenPackage() {
    if (!m_packagePath.empty()) {
        m_package = PackageFile::Open(m_packagePath);
    } else if (QFile resource(":/KEST_UPDATE/129"); resource.open(QIODevice::ReadOnly)) {
        const QByteArray content = resource.readAll();
        m_package.emplace(Bytes(content.begin(), content.end()));
    }
    return m_package.has_value();
}

bool CUpdateInstaller::CheckHeader() {
    const std::optional<Bytes> prefix = m_package->Read(0, kPrefixBytes);
    if (!prefix || !AsText(*prefix).starts_with("<kestUpdate>")) return false;

    // The element holds header size and package size around a point: "1200.50000" means a header
    // of 1200 bytes in a file of 50000. A truncated or extended file no longer matches the second
    // number.
    const std::string_view sizes = GetElementText(AsText(*prefix), "checkBytes");
    const size_t point = sizes.find('.');
    if (point == sizes.npos) return false;
    m_headerBytes = LeadingInt64(sizes.substr(0, point));
    return m_headerBytes > 0 && m_headerBytes <= m_package->Size() &&
           LeadingInt64(sizes.substr(point + 1)) == m_package->Size();
}

bool CUpdateInstaller::ReadHeader() {
    const std::optional<Bytes> header = m_package->Read(0, m_headerBytes);
    if (!header) return false;
    m_header = AsText(*header);
    const ByteSpan tail = ByteSpan(*header).last(std::min(kHeaderTailBytes, header->size()));
    if (!Contains(AsText(tail), "</kestUpdate>")) return false;

    // The list lies at its own range of the package; a rootDstBytes of 0 means it is stored
    // uncompressed.
    const std::optional<Bytes> root =
        UnpackRange(*m_package, {GetElementNumber(m_header, "rootByteOffset"),
                                 GetElementNumber(m_header, "rootSrcBytes"),
                                 GetElementNumber(m_header, "rootDstBytes")});
    if (!root) return false;
    m_root = AsText(*root);
    return GetElementNumber(m_header, "numFiles") > 0 &&
           GetElementNumber(m_header, "numFolders") >= 0;
}

std::string CUpdateInstaller::ExtractAll(const Path& installFolder) {
    if (installFolder.empty()) {
        const std::string reason = GetHeaderText("prereqFailMsg");
        return !reason.empty() ? reason
                               : "Update failed because an existing installation of this software "
                                 "could not be located.";
    }

    // A folder has two markers. Counts are read as 32 bits, so the sum cannot overflow.
    const int64_t markers = LeadingInt(GetElementText(m_header, "numFiles")) +
                            int64_t{2} * LeadingInt(GetElementText(m_header, "numFolders"));
    InstallTransaction install(installFolder);
    std::vector<Path> folders{installFolder};
    std::string_view list = m_root;
    std::string error;
    // With 3 files and 2 folders the loop takes 3 + 2 * 2 = 7 markers. Running out before that is
    // an error, and anything after the seventh is not read.
    for (int64_t i = 0; i < markers && error.empty(); ++i) {
        const std::string_view marker = AdvanceToMarker(list);
        if (marker == kFileMarker) {
            error = ExtractFile(GetElementText(list, "file"), folders.back(), install);
        } else if (marker == kFolderMarker) {
            error = EnterFolder(folders, GetElementText(list, "name"), install);
        } else if (marker == kFolderEndMarker) {
            error = LeaveFolder(folders);
        } else {
            error = "Update did not contain as many files or folders as expected.";
        }
        // Steps over the marker alone: a folder's entries come after it and must still be found.
        list.remove_prefix(marker.size());
    }
    if (error.empty() && !install.Commit()) {
        const Path& target = install.FailedTarget();
        error = Failed(FileExists(target) ? "overwrite existing file" : "create new file", target);
    }
    return error;
}

std::string CUpdateInstaller::ExtractFile(std::string_view entry, const Path& folder,
                                          InstallTransaction& install) {
    const std::string_view name = GetElementText(entry, "name");
    const PackageRange range{GetElementNumber(entry, "srcByteOffset"),
                             GetElementNumber(entry, "srcBytes"),
                             GetElementNumber(entry, "dstBytes")};
    // The content must lie behind the header and inside the package. Holds also turns away
    // negative sizes, which the test for 0 lets through.
    if (!IsPlainEntryName(name) || range.offset < m_headerBytes || range.srcBytes == 0 ||
        !m_package->Holds(range.offset, range.srcBytes)) {
        return "Update contains an invalid or corrupted file.";
    }

    const Path path = ResolveEntryPath(folder, name);
    // Returns before the transaction hears of the file, so m_written stays false when every entry
    // is current.
    if (IsUpToDate(path, entry)) return {};
    const Path newFile = install.NewFileFor(path);
    if (std::string error = WriteContent(*m_package, range, path, newFile); !error.empty())
        return error;
    m_written = true;
    // After the content, because writing would set a new modification time.
    ApplyAttributes(newFile, entry);
    return {};
}

void CUpdateInstaller::StartInstalledProgram(const Path& installFolder) const {
    const std::string_view name = GetElementText(m_header, "launchAfterExtraction");
    if (name.empty()) return;
    const Path path = ResolvePackagePath(installFolder, name);
    // An executable is run itself; another existing file goes to the desktop's handler, and a
    // missing one is passed over.
    if (IsExecutableFile(path)) {
        StartProgram(path);
    } else if (FileExists(path)) {
        OpenWithDesktop(path);
    }
}

}  // namespace kest
