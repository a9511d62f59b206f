// Attached media files, embedded as Base64 text.

#include "gpxexchange/base64_codec.h"
#include "gpxexchange/media_file_stream.h"
#include "gpxexchange/multimedia_table.h"
#include "gpxexchange/ruz_gpx.h"
#include "platform/base/paths.h"

namespace kest::tracklane {
namespace {

/// A host path, a drive path or a network path.
bool IsFullPath(std::u16string_view name) {
    if (name.starts_with(u'/')) return true;
    // The length test keeps index 1 in range. "C:\a.jpg" matches by its characters 1 and 2, and
    // "\\server\a.jpg" by the backslash at index 1.
    return name.size() > 1 && (name[1] == u'\\' || name.substr(1, 2) == u":\\");
}

// A full path is returned as it stands, with no extension added. Other names are put together from
// the table's folder, a backslash, the name and the table's extension. No dot is added, so the
// extension has to bring its own. A kind that lacks either entry fails the Require.
std::u16string MediaPath(std::u16string_view kind, std::u16string_view fileName, bool remote) {
    if (IsFullPath(fileName)) return std::u16string(fileName);
    const auto folder = GetMultimediaTable().FindFolder(kind, remote);
    const auto extension = GetMultimediaTable().FindExtension(kind);
    Require(folder && extension);
    return *folder + u'\\' + std::u16string(fileName) + *extension;
}

}  // namespace

void hlvCRuzGpx::ExportMultimedia(hlvCRuzCollectionRW<hlvCRuzMultiMedia> media) {
    if (!IsTypeSelected(hlvCRuzMultiMedia::kTypeId)) return;
    bool started = false;
    // Once a sink has taken the report, a faulty list does not fail the object that holds it.
    Reported(u"Export multimedia failed.", [&] {
        for (const hlvCRuzMultiMedia& item : media) {
            // std::exchange returns the old value, so the list is opened before the first item
            // only, and an empty collection writes no element.
            if (!std::exchange(started, true)) Output(kMultimedia).Start(u"MultimediaList");
            ExportMediaFile(item);
        }
    });
    if (started) Output(kMultimedia).End(u"MultimediaList");
}

void hlvCRuzGpx::ExportMediaFile(const hlvCRuzMultiMedia& item) {
    const hlvstring_t kind = item.get_MediaType().Get();
    const hlvstring_t fileName = item.get_FileName().Get();
    const Path path = ResolvePath(
        Utf16ToHostName(MediaPath(kind.view(), fileName.view(), Database().IsRemote())));
    hlvCMmFileStream file(path.c_str(), "rb");
    // A file that cannot be opened is passed over without an error, before any tag of the item is
    // written.
    if (!file.IsOpen()) return;

    hlvCXmlAttributes attributes;
    // Folder and extension are dropped: "/a/b/photo.jpg" is written as "photo".
    attributes.Add(kMultimedia.uri, u"name", u"name", BaseName(fileName.view()));
    attributes.Add(kMultimedia.uri, u"type", u"type", kind);
    const GpxOutput out = Output(kMultimedia);
    out.Start(u"multimedia", attributes);
    out.Start(u"data");
    Require(m_document->StartCData());
    // The encoder writes straight to the writer's stream and not through `out`, so the CDATA
    // section must be opened before this and closed after it. A failed encoding or a failed close
    // throws.
    Require(hlvCBase64Codec(m_writer.GetStream()).EncodeStream(&file) && file.Close());
    Require(m_document->EndCData());
    out.End(u"data");
    out.End(u"multimedia");
}

}  // namespace kest::tracklane
