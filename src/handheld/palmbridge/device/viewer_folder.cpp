#include "handheld/palmbridge/device/viewer_folder.h"

#include <algorithm>
#include <string_view>

#include "handheld/palmbridge/errors.h"
#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "platform/base/file_io.h"
#include "platform/base/last_error.h"
#include "platform/base/paths.h"
#include "platform/base/safe_file.h"
#include "platform/services/qt_text.h"

namespace kest::palmbridge {
namespace {

constexpr std::string_view kCapsTag = "CDPK";
constexpr std::string_view kListTag = "MMPK";
constexpr uint32_t kVersion = 1;
constexpr size_t kEntrySize = 261;

bool ReadFileHead(ByteReader& reader, std::string_view tag) {
    return reader.ReadText(tag.size()) == tag && reader.ReadU32() == kVersion;
}

}  // namespace

std::optional<CDeviceCaps> CDeviceCaps::Read(const Path& viewerFolder) {
    const Bytes content = ReadWholeFile(ResolvePath(viewerFolder, "devcaps.dat")).value_or(Bytes());
    ByteReader reader(content);
    if (!ReadFileHead(reader, kCapsTag)) return std::nullopt;
    return CDeviceCaps{reader.ReadU16(), {reader.ReadI32(), reader.ReadI32()}};
}

CModifiedMapList::CModifiedMapList(const Path& viewerFolder)
    : m_path(ResolvePath(viewerFolder, "modlist.dat")) {}

void CModifiedMapList::Add(const QString& name) const {
    std::vector<std::string> names = Load();
    const auto isSame = [&](const std::string& listed) {
        return FromCp1252(listed).compare(name, Qt::CaseInsensitive) == 0;
    };
    if (std::ranges::any_of(names, isSame)) return;
    names.push_back(ToCp1252(name));

    ByteWriter writer;
    writer.WriteText(kListTag);
    writer.WriteU32(kVersion);
    writer.WriteU32(names.size());
    for (const std::string& entry : names)
        writer.WriteFixedText(entry.substr(0, kEntrySize - 1), kEntrySize);
    if (!SafeReplace(m_path, writer.Data())) throw FileException(GetLastError(), FromPath(m_path));
}

std::vector<std::string> CModifiedMapList::Load() const {
    if (!FileExists(m_path)) return {};
    const std::optional<Bytes> content = ReadWholeFile(m_path);
    if (!content) throw FileException(GetLastError(), FromPath(m_path));

    ByteReader reader(*content);
    if (!ReadFileHead(reader, kListTag)) reader.Fail();
    std::vector<std::string> names(reader.CheckCount(reader.ReadU32(), kEntrySize));
    for (std::string& name : names) name = reader.ReadFixedText(kEntrySize);
    if (!reader.Ok()) throw CMiscException(Text::BadModifiedList);
    return names;
}

}  // namespace kest::palmbridge
